#include "SoundLibraryError.h"

#include <QFileInfo>

namespace zelvix {

SoundLibraryError SoundLibraryError::trashRefused(const QString& path)
{
    return {trashRefusedCode,
            QStringLiteral("Nie można przenieść „%1” do Kosza.").arg(QFileInfo(path).fileName())};
}

SoundLibraryError SoundLibraryError::notAuthorized(const QString& message)
{
    return {notAuthorizedCode, message.isEmpty() ? QStringLiteral("Brak uprawnień administratora") : message};
}

SoundLibraryError SoundLibraryError::outsideAllowedPlaces()
{
    return {outsideAllowedPlacesCode, QStringLiteral("Ścieżka poza dozwolonym zakresem bibliotek audio")};
}

} // namespace zelvix
