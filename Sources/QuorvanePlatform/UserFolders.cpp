#include "UserFolders.h"

#include "XdgBaseFolders.h"

#include <QDir>
#include <QFile>

namespace zelvix::platform {
namespace {

struct Known
{
    UserFolder folder;
    const char* key;
    const char* fallback;
};

constexpr Known kKnown[] = {
    {UserFolder::desktop, "XDG_DESKTOP_DIR", "Desktop"},
    {UserFolder::documents, "XDG_DOCUMENTS_DIR", "Documents"},
    {UserFolder::downloads, "XDG_DOWNLOAD_DIR", "Downloads"},
    {UserFolder::music, "XDG_MUSIC_DIR", "Music"},
    {UserFolder::pictures, "XDG_PICTURES_DIR", "Pictures"},
    {UserFolder::movies, "XDG_VIDEOS_DIR", "Videos"},
    {UserFolder::publicShare, "XDG_PUBLICSHARE_DIR", "Public"},
};

} // namespace

UserFolders::UserFolders(const HostPaths& paths) : m_home(paths.homeDirectory())
{
    QFile file(XdgBaseFolders::ofUser(paths).path(XdgBaseFolder::config) + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0)
            continue;
        const QByteArray key = line.left(eq).trimmed();
        QByteArray value = line.mid(eq + 1).trimmed();
        if (value.size() < 2 || !value.startsWith('"') || !value.endsWith('"'))
            continue;
        value = value.mid(1, value.size() - 2);
        QString path;
        if (value == "$HOME" || value == "$HOME/")
            path = m_home;
        else if (value.startsWith("$HOME/"))
            path = m_home + QLatin1Char('/') + QFile::decodeName(value.mid(6));
        else if (value.startsWith('/'))
            path = QFile::decodeName(value);
        else
            continue;
        for (const Known& known : kKnown) {
            if (key == known.key)
                m_configured.insert(int(known.folder), QDir::cleanPath(path));
        }
    }
}

QString UserFolders::path(UserFolder folder) const
{
    if (const auto it = m_configured.constFind(int(folder)); it != m_configured.constEnd())
        return *it;
    for (const Known& known : kKnown) {
        if (known.folder == folder)
            return m_home + QLatin1Char('/') + QLatin1String(known.fallback);
    }
    return m_home;
}

} // namespace zelvix::platform
