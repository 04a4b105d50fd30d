#include "ApplicationIcon.h"

#include "IconDataUrl.h"

#include <QFileInfo>
#include <QIcon>

namespace zelvix {

QString applicationIconDataUrl(const QString& iconName, int pixels)
{
    if (iconName.isEmpty())
        return {};
    if (QFileInfo(iconName).isAbsolute())
        return QFileInfo(iconName).isFile() ? iconDataUrl(QIcon(iconName), pixels) : QString();
    // An entry may name the icon with its file extension, which theme look-ups leave out.
    QString name = iconName;
    for (const char* extension : {".png", ".svg", ".xpm"}) {
        if (name.endsWith(QLatin1String(extension)))
            name.chop(4);
    }
    return QIcon::hasThemeIcon(name) ? iconDataUrl(QIcon::fromTheme(name), pixels) : QString();
}

} // namespace zelvix
