#include "PrivilegedRemovalPlaces.h"

namespace zelvix::PrivilegedRemovalPlaces {
namespace {

bool isCleanAbsolute(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.size() < 2)
        return false;
    const QStringList components = path.mid(1).split(QLatin1Char('/'));
    for (const QString& component : components)
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return false;
    return true;
}

} // namespace

const QStringList& folders()
{
    static const QStringList places = {
        QStringLiteral("/Library/Audio/Apple Loops"),
        QStringLiteral("/Library/Application Support/GarageBand"),
        QStringLiteral("/Library/Application Support/Logic"),
        QStringLiteral("/Library/Application Support/MainStage"),
    };
    return places;
}

std::optional<QString> folderHolding(const QString& path)
{
    if (!isCleanAbsolute(path))
        return std::nullopt;
    for (const QString& folder : folders())
        if (path == folder || path.startsWith(folder + QLatin1Char('/')))
            return folder;
    return std::nullopt;
}

} // namespace zelvix::PrivilegedRemovalPlaces
