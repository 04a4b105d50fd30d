#include "HelperHost.h"

#include "HelperSystemLocations.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace zelvix {

HelperHost::HelperHost(platform::ToolRunner& runner, QString root, QString vaultPath)
    : m_runner(runner), m_root(std::move(root)), m_vaultPath(std::move(vaultPath))
{
    while (m_root.size() > 1 && m_root.endsWith(QLatin1Char('/')))
        m_root.chop(1);
}

QString HelperHost::defaultVaultPath()
{
    return HelperSystemLocations::quarantineVaultPath;
}

QString HelperHost::map(const QString& logicalPath) const
{
    if (m_root == QLatin1String("/") || !logicalPath.startsWith(QLatin1Char('/')))
        return logicalPath;
    return m_root + logicalPath;
}

bool HelperHost::hasTool(const QString& logicalPath) const
{
    return ::access(QFile::encodeName(map(logicalPath)).constData(), X_OK) == 0;
}

QString HelperHost::homeDirectory() const
{
    return QDir::homePath();
}

} // namespace zelvix
