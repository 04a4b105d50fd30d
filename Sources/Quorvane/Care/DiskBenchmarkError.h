/*
 * Carries the reason a benchmark run stopped as a code, and fixes its text at construction by
 * passing text(code) to UserFacingError. DiskBenchmarkScreenModel catches it through that base
 * class.
 */
#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// Why a disk benchmark run stopped, with the Polish text the screen shows unchanged.
class DiskBenchmarkError : public UserFacingError
{
public:
    // code() returns these numbers, so a changed value changes what its callers see.
    enum class Code {
        cannotCreateFile = 1,
        shortWrite = 2,
        cannotOpenForReading = 3,
        shortRead = 4,
    };

    explicit DiskBenchmarkError(Code code) : UserFacingError(text(code)), m_code(code) {}

    static QString domain() { return QStringLiteral("DiskBenchmarkService"); }
    int code() const { return int(m_code); }
    Code kind() const { return m_code; }

    static QString text(Code code)
    {
        switch (code) {
        case Code::cannotCreateFile:
            return QString::fromUtf8("Nie można utworzyć pliku testowego");
        case Code::shortWrite:
            return QString::fromUtf8("Błąd zapisu bloku danych");
        case Code::cannotOpenForReading:
            return QString::fromUtf8("Nie można otworzyć pliku do odczytu");
        case Code::shortRead:
            return QString::fromUtf8("Błąd odczytu bloku danych");
        }
        // Reached only by a number cast to Code that none of the four names has.
        return {};
    }

private:
    Code m_code;
};

} // namespace zelvix
