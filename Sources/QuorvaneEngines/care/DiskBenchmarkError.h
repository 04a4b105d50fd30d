#pragma once

#include "UserFacingError.h"

namespace zelvix {

/// Why a disk benchmark run stopped, with the text the screen shows, read in the interface
/// language when the run stops.
class DiskBenchmarkError : public UserFacingError
{
public:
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

    static QString text(Code code);

private:
    Code m_code;
};

} // namespace zelvix
