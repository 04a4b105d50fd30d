/*
 * Finds the profile folders of a browser under a home folder and builds the paths where their
 * caches, history and cookies may lie. For each home, the browser's family picks one of two walks:
 * Firefox profiles come from the parsed "profiles.ini" and then from the folders beside it,
 * Chromium ones from folder names alone. Both walks append to one vector, so results keep the
 * order of the homes. Only the profile folders are looked up on disk; cache and database paths are
 * composed without a check, so callers must expect some to be absent.
 */
#include "sweepers/BrowserProfiles.h"

#include "sweepers/SweeperFiles.h"

#include "DirectoryHandle.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix::BrowserProfiles {
namespace {

using platform::DirectoryHandle;
using platform::FileEntry;

constexpr qint64 kProfilesIniLimit = 1024 * 1024;

/// The text of a small regular file reached from `home` without a link; empty otherwise.
QByteArray readSmallFile(const QString& path, const QString& home)
{
    // The entry is described before it is opened, so a link, a special file or an oversized list
    // is turned away unread. An oversized list is refused whole, as cutting it could leave half a
    // path to parse.
    const auto entry = DirectoryHandle::describe(path, home);
    if (!entry || !entry->isRegularFile() || entry->sizeBytes > kProfilesIniLimit)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The limit is applied again because the file may have grown since it was described.
    return file.read(kProfilesIniLimit);
}

bool isFolder(const QString& path, const QString& home)
{
    const auto entry = DirectoryHandle::describe(path, home);
    return entry && entry->isDirectory();
}

// The cache folder comes from the caller because its place depends on how the profile was found:
// under the cache home or inside the profile itself.
BrowserProfile firefoxProfile(const QString& folder, const QString& cacheFolder)
{
    BrowserProfile profile;
    profile.folder = folder;
    profile.caches.push_back({cacheFolder, BrowserCachePlace::Count::itself});
    profile.historyDatabases = {folder + QStringLiteral("/places.sqlite")};
    profile.cookieDatabases = {folder + QStringLiteral("/cookies.sqlite")};
    return profile;
}

void addFirefoxProfiles(const platform::BrowserHome& place, const QString& home, std::vector<BrowserProfile>& found)
{
    const QString root = QDir::cleanPath(QDir(home).filePath(place.profiles));
    const QString cacheRoot = QDir::cleanPath(QDir(home).filePath(place.caches));
    if (!isFolder(root, home))
        return;
    QStringList seen;
    // Both sources of profiles go through here. The first to name a folder wins, so one met again
    // in the folder walk keeps the cache place taken from the list. Folders are compared as text,
    // which is why callers pass cleaned paths.
    const auto add = [&](const QString& folder, const QString& cacheFolder) {
        if (seen.contains(folder) || !isFolder(folder, home))
            return;
        seen.append(folder);
        found.push_back(firefoxProfile(folder, cacheFolder));
    };

    // Runs parallel to `listed`: entry i tells whether path i is relative.
    QList<bool> relative;
    const QStringList listed =
        listedProfilePaths(readSmallFile(root + QStringLiteral("/profiles.ini"), home), &relative);
    for (qsizetype i = 0; i < listed.size(); ++i) {
        if (relative.at(i)) {
            // The cache of a profile kept beside the list lies at the same place under the
            // cache home.
            const QString folder = QDir::cleanPath(root + QLatin1Char('/') + listed.at(i));
            // The path is cleaned before this test so that ".." is already folded: with the root
            // "/h/f", "../x" becomes "/h/x" and is refused. "Path=." yields the root itself, which
            // is no profile.
            if (folder != root && SweeperFiles::isWithin(folder, root))
                add(folder, QDir::cleanPath(cacheRoot + QLatin1Char('/') + listed.at(i)));
            continue;
        }
        // A profile elsewhere keeps its cache inside itself. The list is only text: a place
        // outside the home folder is nothing this cleaner touches.
        const QString folder = QDir::cleanPath(listed.at(i));
        if (folder != QDir::cleanPath(home) && SweeperFiles::isWithin(folder, QDir::cleanPath(home)))
            add(folder, folder + QStringLiteral("/cache2"));
    }
    // A home without its list, or folders the list does not name.
    const DirectoryHandle folder = DirectoryHandle::open(root, home);
    // A folder that cannot be listed gives an empty vector, so the profiles already added from the
    // list stand.
    for (const FileEntry& entry : folder.entries().value_or(std::vector<FileEntry>())) {
        if (!entry.isDirectory())
            continue;
        const DirectoryHandle child = folder.openChild(entry);
        // Other folders lie here too, so one of these two files must be present before a folder
        // counts as a profile.
        if (child.entry("places.sqlite") || child.entry("prefs.js"))
            add(QDir::cleanPath(entry.path), cacheRoot + QLatin1Char('/') + entry.name);
    }
}

bool isChromiumProfileName(const QString& name)
{
    // The anchors make the whole name count: "Profile 12" matches, "Profile 12 old" and "Guest
    // Profile" do not.
    static const QRegularExpression numbered(QStringLiteral("^Profile [0-9]+$"));
    return name == QLatin1String("Default") || numbered.match(name).hasMatch();
}

void addChromiumProfiles(const platform::BrowserHome& place, const QString& home, std::vector<BrowserProfile>& found)
{
    const QString root = QDir::cleanPath(QDir(home).filePath(place.profiles));
    const QString cacheRoot = QDir::cleanPath(QDir(home).filePath(place.caches));
    const DirectoryHandle folder = DirectoryHandle::open(root, home);
    std::vector<FileEntry> entries = folder.entries().value_or(std::vector<FileEntry>());
    // Sorting makes the result independent of the order the directory is read in. The order is
    // textual: "Default" comes first and "Profile 10" precedes "Profile 2".
    std::sort(entries.begin(), entries.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.name < b.name; });
    using Count = BrowserCachePlace::Count;
    for (const FileEntry& entry : entries) {
        if (!entry.isDirectory() || !isChromiumProfileName(entry.name))
            continue;
        const QString profile = root + QLatin1Char('/') + entry.name;
        const QString cache = cacheRoot + QLatin1Char('/') + entry.name;
        BrowserProfile p;
        p.folder = profile;
        // The disk and code caches live under the cache home; older versions and some
        // packagings keep them in the profile, beside the GPU cache.
        p.caches = {{cache + QStringLiteral("/Cache"), Count::entries},
                    {cache + QStringLiteral("/Code Cache"), Count::entries},
                    {profile + QStringLiteral("/Cache"), Count::entries},
                    {profile + QStringLiteral("/Code Cache"), Count::entries},
                    {profile + QStringLiteral("/GPUCache"), Count::none}};
        p.historyDatabases = {profile + QStringLiteral("/History")};
        // Newer versions keep the cookie store in "Network".
        p.cookieDatabases = {profile + QStringLiteral("/Network/Cookies"), profile + QStringLiteral("/Cookies")};
        found.push_back(std::move(p));
    }
}

} // namespace

// Reads line by line, holding one section's path and flag until the next header or the end of the
// text, since the two keys may come in either order. "[Profile0]", "IsRelative=1",
// "Path=ab.default" gives "ab.default" with true. Both lists grow together, so their indexes
// match.
QStringList listedProfilePaths(const QByteArray& profilesIni, QList<bool>* relative)
{
    QStringList paths;
    QList<bool> relatives;
    bool inProfile = false;
    QString path;
    bool isRelative = false;
    // A section without a path adds nothing. Both values are reset so that none leaks into the
    // next section; a missing "IsRelative" therefore means an absolute path.
    const auto flush = [&] {
        if (inProfile && !path.isEmpty()) {
            paths.append(path);
            relatives.append(isRelative);
        }
        path.clear();
        isRelative = false;
    };
    for (const QByteArray& raw : profilesIni.split('\n')) {
        // Trimming also drops the carriage return of a list with Windows line ends.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Must run before `inProfile` changes, as it still refers to the section that has just
            // ended.
            flush();
            inProfile = line.mid(1, line.size() - 2).startsWith(QLatin1String("Profile"));
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips keys of other sections, lines without "=" and lines with nothing before it.
        if (!inProfile || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // Only the first "=" splits the line, so "Path=a=b" gives "a=b".
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Path"))
            path = value;
        else if (key == QLatin1String("IsRelative"))
            isRelative = value == QLatin1String("1");
    }
    // The last section has no header after it to flush it.
    flush();
    if (relative)
        *relative = relatives;
    return paths;
}

std::vector<BrowserProfile> find(const platform::LinuxBrowser& browser, const QString& home)
{
    std::vector<BrowserProfile> found;
    for (const platform::BrowserHome& place : browser.homes) {
        // Each family other than Firefox is read with the Chromium layout.
        if (browser.family == platform::BrowserFamily::firefox)
            addFirefoxProfiles(place, home, found);
        else
            addChromiumProfiles(place, home, found);
    }
    return found;
}

} // namespace zelvix::BrowserProfiles
