/*
 * Decides which paths the vault must leave alone and which lie in a start-up place. The
 * constructor turns the home folder, user folders and application folders into lists of plain
 * paths, adding the link-resolved form where it differs. refusalFor() then tests a path against
 * those lists in a fixed order, where the first match decides, and asNamed() uses the same pairs
 * to turn a resolved path back into its logical form. After construction the lists are only read.
 */
#include "ProtectedPlaces.h"

#include "ItemTransfer.h"
#include "UserDefaults.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

// The top-level folders of the operating system; "/lib*" is matched by its prefix.
const QStringList systemTrees{
    QStringLiteral("bin"),  QStringLiteral("boot"), QStringLiteral("dev"),  QStringLiteral("etc"),
    QStringLiteral("opt"),  QStringLiteral("proc"), QStringLiteral("root"), QStringLiteral("run"),
    QStringLiteral("sbin"), QStringLiteral("snap"), QStringLiteral("srv"),  QStringLiteral("sys"),
    QStringLiteral("usr"),  QStringLiteral("var"),
};

constexpr platform::UserFolder userFolders[] = {
    platform::UserFolder::desktop,     platform::UserFolder::documents, platform::UserFolder::downloads,
    platform::UserFolder::music,       platform::UserFolder::pictures,  platform::UserFolder::movies,
    platform::UserFolder::publicShare,
};

bool isAtOrBelow(const QString& path, const QString& folder)
{
    // The general test would look for "//" here and match nothing below the root.
    if (folder == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    // The added slash keeps siblings apart: "/home/ann2" is not below "/home/ann".
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

bool isBelow(const QString& path, const QString& folder)
{
    return path != folder && isAtOrBelow(path, folder);
}

QString resolved(const QString& path)
{
    return platform::ItemTransfer::resolveInRoot(QStringLiteral("/"), path);
}

void addForms(QStringList& list, const QString& path)
{
    // An empty entry must stay out of the lists: isAtOrBelow() would look for the prefix "/" and
    // match every absolute path.
    if (path.isEmpty())
        return;
    const QString clean = QDir::cleanPath(path);
    list.append(clean);
    const QString real = resolved(clean);
    if (real != clean)
        list.append(real);
}

} // namespace

ProtectedPlaces::User ProtectedPlaces::currentUser()
{
    User user;
    user.id = ::geteuid();
    user.name = qEnvironmentVariable("USER");
    if (user.name.isEmpty()) {
        // The name is needed for the "/run/media/<name>" folder, so an environment without USER
        // falls back to the password entry.
        if (const passwd* entry = ::getpwuid(user.id))
            user.name = QFile::decodeName(entry->pw_name);
    }
    return user;
}

QStringList ProtectedPlaces::defaultApplicationPlaces()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QStringList places;
    if (data.startsWith(QLatin1Char('/')))
        places.append(data + QStringLiteral("/Zelvix"));
    // The file name "x" is only a placeholder: path() drops it and leaves the settings folder.
    places.append(QFileInfo(platform::UserDefaults::defaultFilePath(QStringLiteral("x"))).path());
    return places;
}

ProtectedPlaces::ProtectedPlaces(const platform::HostPaths& hostPaths, const QStringList& applicationPlaces,
                                 User user)
    : m_hostPaths(hostPaths), m_startup(hostPaths), m_user(std::move(user))
{
    for (const QString& place : applicationPlaces)
        addForms(m_applicationPlaces, place);

    const QString home = QDir::cleanPath(hostPaths.homeDirectory());
    addForms(m_homeForms, home);
    const QString userMedia = QStringLiteral("/run/media/") + m_user.name;
    m_wholeFolders = {QStringLiteral("/"), QStringLiteral("/home"), QStringLiteral("/media"),
                      QStringLiteral("/run/media"), userMedia};
    m_wholeFolders.append(m_homeForms);
    // Home pairs go in before the user-folder pairs, and asNamed() takes the first match. With
    // "/home/ann" leading to "/data/ann", "/data/ann/Downloads/a" becomes "/home/ann/Downloads/a"
    // through the home pair.
    for (const QString& form : std::as_const(m_homeForms))
        if (form != home)
            m_aliases.push_back({home, form});
    const platform::UserFolders folders(hostPaths);
    for (platform::UserFolder folder : userFolders) {
        const QString named = QDir::cleanPath(folders.path(folder));
        // A user folder set to the home folder itself ("$HOME/") adds nothing.
        if (named.isEmpty() || named == home)
            continue;
        m_wholeFolders.append(named);
        const QString real = resolved(named);
        // A user folder can be a link of its own, so the place it leads to is protected as a whole
        // too.
        if (real != named) {
            m_wholeFolders.append(real);
            m_aliases.push_back({named, real});
        }
    }

    m_sharedAreas = {QStringLiteral("/tmp"), QStringLiteral("/var/tmp"), QStringLiteral("/dev/shm"),
                     userMedia, QStringLiteral("/run/user/") + QString::number(m_user.id)};

    // The macOS start-up folders; this system's come from the start-up catalogue.
    m_persistencePlaces << hostPaths.home(QStringLiteral("Library/LaunchAgents"))
                        << QStringLiteral("/Library/LaunchAgents") << QStringLiteral("/Library/LaunchDaemons");
}

// The order of the tests matters. Application folders come first because they can lie in the home
// folder, whose contents are allowed further down. Home and the shared areas come before the
// system trees because "/root", "/var/tmp" and "/run/user" lie inside those.
std::optional<SafetyError> ProtectedPlaces::refusalFor(const platform::NativePath& native) const
{
    // The places are all plain text; only the owner is read from the item's own bytes.
    const QString path = native.displayText();
    for (const QString& place : m_applicationPlaces)
        if (isAtOrBelow(path, place))
            return SafetyError::applicationDataPath(path);
    // Only an exact match is refused: "/home/ann/Downloads" is, while "/home/ann/Downloads/a" goes
    // on to the home test and is allowed.
    if (m_wholeFolders.contains(path))
        return SafetyError::protectedFolder(path);
    // The user's own files, even where the home folder lies in a system tree ("/root").
    for (const QString& home : m_homeForms)
        if (isBelow(path, home))
            return std::nullopt;
    for (const QString& area : m_sharedAreas) {
        if (path == area)
            return SafetyError::operatingSystemPath(path);
        if (!isBelow(path, area))
            continue;
        struct stat st
        {
        };
        // lstat() reads the owner of a link itself, not of what it leads to.
        if (::lstat(m_hostPaths.map(native).data(), &st) == 0 && st.st_uid != m_user.id)
            return SafetyError::otherUsersItem(path);
        return std::nullopt;
    }
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;
    const QString& top = parts.first();
    if (!systemTrees.contains(top) && !top.startsWith(QLatin1String("lib")))
        return std::nullopt;
    // Whole components are compared: "/usr/local/bin/tool" is allowed, while "/usr/bin/tool" and
    // "/usr/localx" are refused.
    if (top == QLatin1String("usr") && parts.size() >= 2 && parts.at(1) == QLatin1String("local"))
        return std::nullopt;
    return SafetyError::operatingSystemPath(path);
}

QString ProtectedPlaces::asNamed(const QString& path) const
{
    for (const Alias& alias : m_aliases)
        if (isAtOrBelow(path, alias.resolved))
            return alias.named + path.mid(alias.resolved.size());
    return path;
}

// Returns the place rather than a yes or no, because a restore compares the place of the resolved
// destination with that of the recorded path and refuses when they differ.
std::optional<QString> ProtectedPlaces::persistencePlaceOf(const QString& path) const
{
    for (const QString& place : m_persistencePlaces)
        if (isAtOrBelow(path, place))
            return place;
    if (const std::optional<ResolvedStartupPlace> place = m_startup.placeOf(path))
        return place->path;
    return std::nullopt;
}

} // namespace zelvix
