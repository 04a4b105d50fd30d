#include "file-tools/FileShredderError.h"

#include "texts/Text.h"
namespace zelvix {
namespace {

QString textOf(FileShredderError::Code code)
{
    switch (code) {
    case FileShredderError::cannotOpenForZeroing:
        return t(LocalizedKey::shredderCannotOpenForZeroing);
    case FileShredderError::cannotOpenForDoD:
        return t(LocalizedKey::shredderCannotOpenForDoD);
    case FileShredderError::sharedByOtherNames:
        return t(LocalizedKey::shredderSharedByOtherNames);
    case FileShredderError::contentNotReachable:
        return t(LocalizedKey::shredderContentNotReachable);
    }
    return {};
}

} // namespace

FileShredderError::FileShredderError(Code code) : UserFacingError(textOf(code)), m_code(code) {}

} // namespace zelvix
