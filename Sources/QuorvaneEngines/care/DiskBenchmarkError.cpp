#include "care/DiskBenchmarkError.h"

#include "texts/Text.h"

namespace zelvix {

QString DiskBenchmarkError::text(Code code)
{
    switch (code) {
    case Code::cannotCreateFile:
        return t(LocalizedKey::diskBenchmarkErrorCannotCreate);
    case Code::shortWrite:
        return t(LocalizedKey::diskBenchmarkErrorShortWrite);
    case Code::cannotOpenForReading:
        return t(LocalizedKey::diskBenchmarkErrorCannotOpen);
    case Code::shortRead:
        return t(LocalizedKey::diskBenchmarkErrorShortRead);
    }
    return {};
}

} // namespace zelvix
