#include "DesktopIndexer.h"

namespace zelvix::platform {

QString desktopIndexerName(DesktopIndexerKind kind)
{
    switch (kind) {
    case DesktopIndexerKind::tracker:
        return QStringLiteral("Tracker 3");
    case DesktopIndexerKind::baloo:
        return QStringLiteral("Baloo");
    }
    return QString();
}

} // namespace zelvix::platform
