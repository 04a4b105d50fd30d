#include "HostPaths.h"

#include <QDir>
#include <QFile>

namespace zelvix::platform {

HostPaths::HostPaths() : HostPaths(QStringLiteral("/"), QDir::homePath()) {}

HostPaths::HostPaths(QString systemRoot, QString homeDirectory)
    : m_systemRoot(std::move(systemRoot)), m_homeDirectory(std::move(homeDirectory))
{
    while (m_systemRoot.size() > 1 && m_systemRoot.endsWith(QLatin1Char('/')))
        m_systemRoot.chop(1);
    while (m_homeDirectory.size() > 1 && m_homeDirectory.endsWith(QLatin1Char('/')))
        m_homeDirectory.chop(1);
}

QString HostPaths::map(const QString& logicalPath) const
{
    if (m_systemRoot == QLatin1String("/") || !logicalPath.startsWith(QLatin1Char('/')))
        return logicalPath;
    if (logicalPath == m_homeDirectory || logicalPath.startsWith(m_homeDirectory + QLatin1Char('/')))
        return logicalPath;
    return m_systemRoot + logicalPath;
}

NativePath HostPaths::map(const NativePath& logicalPath) const
{
    const QByteArray& bytes = logicalPath.bytes();
    if (m_systemRoot == QLatin1String("/") || !bytes.startsWith('/'))
        return logicalPath;
    if (logicalPath.isWithin(NativePath::fromText(m_homeDirectory)))
        return logicalPath;
    return NativePath(QFile::encodeName(m_systemRoot) + bytes);
}

QString HostPaths::home(const QString& relativePath) const
{
    if (relativePath.isEmpty())
        return m_homeDirectory;
    QString rel = relativePath;
    if (rel.startsWith(QLatin1String("~/")))
        rel.remove(0, 2);
    while (rel.startsWith(QLatin1Char('/')))
        rel.remove(0, 1);
    return m_homeDirectory + QLatin1Char('/') + rel;
}

} // namespace zelvix::platform
