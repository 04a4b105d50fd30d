/*
 * Fills in the real system's layout and places system paths under a layout's root.
 */
#include "helperlink/HelperInstallLayout.h"

#include <QCoreApplication>

namespace zelvix {

HelperInstallLayout HelperInstallLayout::system()
{
    HelperInstallLayout layout;
    layout.applicationExecutable = QCoreApplication::applicationFilePath();
    layout.digests = EmbeddedHelperDigests::compiledIn();
    return layout;
}

QString HelperInstallLayout::map(const QString& systemPath) const
{
    if (root.isEmpty() || root == QLatin1String("/"))
        return systemPath;
    QString prefix = root;
    // An absolute system path brings its own slash: root "/tmp/t//" and "/etc/x" give
    // "/tmp/t/etc/x".
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    return prefix + systemPath;
}

} // namespace zelvix
