/*
 * Gives a shredder error its text from its code: the text is looked up once, while the base class
 * is constructed, and the code is kept beside it.
 */
#include "file-tools/FileShredderError.h"

#include "texts/Text.h"
namespace zelvix {
namespace {

QString textOf(FileShredderError::Code code)
{
    switch (code) {
    case FileShredderError::cannotOpenForZeroing:
        return t("shredderCannotOpenForZeroing"_key);
    case FileShredderError::cannotOpenForDoD:
        return t("shredderCannotOpenForDoD"_key);
    case FileShredderError::sharedByOtherNames:
        return t("shredderSharedByOtherNames"_key);
    case FileShredderError::contentNotReachable:
        return t("shredderContentNotReachable"_key);
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return {};
}

} // namespace

FileShredderError::FileShredderError(Code code) : UserFacingError(textOf(code)), m_code(code) {}

} // namespace zelvix
