/*
 * Maps each failure code to its translated text. The error's constructor calls this before its own
 * code is stored, which works because the function is static.
 */
#include "care/DiskBenchmarkError.h"

#include "texts/Text.h"

namespace zelvix {

QString DiskBenchmarkError::text(Code code)
{
    switch (code) {
    case Code::cannotCreateFile:
        return t("diskBenchmarkErrorCannotCreate"_key);
    case Code::shortWrite:
        return t("diskBenchmarkErrorShortWrite"_key);
    case Code::cannotOpenForReading:
        return t("diskBenchmarkErrorCannotOpen"_key);
    case Code::shortRead:
        return t("diskBenchmarkErrorShortRead"_key);
    }
    return {};
}

} // namespace zelvix
