#include "FileShredderError.h"

namespace zelvix {
namespace {

QString textOf(FileShredderError::Code code)
{
    switch (code) {
    case FileShredderError::cannotOpenForZeroing:
        return QString::fromUtf8("Nie można otworzyć pliku do zapisu");
    case FileShredderError::cannotOpenForDoD:
        return QString::fromUtf8("Nie można otworzyć pliku do procedury DoD");
    case FileShredderError::sharedByOtherNames:
        return QString::fromUtf8("Plik ma inne dowiązania – zawartość nie została nadpisana");
    }
    return {};
}

} // namespace

FileShredderError::FileShredderError(Code code) : UserFacingError(textOf(code)), m_code(code) {}

} // namespace zelvix
