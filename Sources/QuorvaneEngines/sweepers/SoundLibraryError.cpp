#include "sweepers/SoundLibraryError.h"

#include "texts/Text.h"
#include <QFileInfo>

namespace zelvix {

SoundLibraryError SoundLibraryError::trashRefused(const QString& path)
{
    return {trashRefusedCode,
            t(LocalizedKey::soundLibraryTrashRefused, QFileInfo(path).fileName())};
}

SoundLibraryError SoundLibraryError::notAuthorized(const QString& message)
{
    return {notAuthorizedCode, message.isEmpty() ? t(LocalizedKey::soundLibraryNotAuthorized) : message};
}

SoundLibraryError SoundLibraryError::outsideAllowedPlaces()
{
    return {outsideAllowedPlacesCode, t(LocalizedKey::soundLibraryOutsideAllowedPlaces)};
}

} // namespace zelvix
