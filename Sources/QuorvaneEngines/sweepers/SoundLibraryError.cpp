/*
 * Builds the errors a library removal can end in, pairing each fixed code with a text in the
 * interface language.
 */
#include "sweepers/SoundLibraryError.h"

#include "texts/Text.h"
#include <QFileInfo>

namespace zelvix {

SoundLibraryError SoundLibraryError::trashRefused(const QString& path)
{
    return {trashRefusedCode,
            t("soundLibraryTrashRefused"_key, QFileInfo(path).fileName())};
}

SoundLibraryError SoundLibraryError::notAuthorized(const QString& message)
{
    // An empty message falls back to the general wording, so the description still says something.
    return {notAuthorizedCode, message.isEmpty() ? t("soundLibraryNotAuthorized"_key) : message};
}

SoundLibraryError SoundLibraryError::outsideAllowedPlaces()
{
    return {outsideAllowedPlacesCode, t("soundLibraryOutsideAllowedPlaces"_key)};
}

} // namespace zelvix
