#include "VaultPlaces.h"

#include <QDir>

namespace zelvix::VaultPlaces {

QStringList applicationPlaces(const QString& dataFolder)
{
    QStringList places = ProtectedPlaces::defaultApplicationPlaces();
    const QString folder = QDir::cleanPath(dataFolder);
    if (folder.startsWith(QLatin1Char('/')))
        places.append(folder + QStringLiteral("/Zelvix"));
    return places;
}

SafetyGuard guard(const QString& dataFolder, platform::HostPaths hostPaths)
{
    return SafetyGuard(std::move(hostPaths), applicationPlaces(dataFolder));
}

} // namespace zelvix::VaultPlaces
