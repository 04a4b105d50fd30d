#include "details/ApplicationSpace.h"

#include "FileTreeWalker.h"
#include "linux/DesktopEntryIndex.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>

namespace zelvix::ApplicationSpace {
namespace {

/// Folders that hold the programs of many packages: a program here is measured alone.
const QStringList& sharedProgramFolders()
{
    static const QStringList folders{QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/local/sbin"),
                                     QStringLiteral("/usr/bin"),       QStringLiteral("/usr/sbin"),
                                     QStringLiteral("/bin"),           QStringLiteral("/sbin"),
                                     QStringLiteral("/usr/games"),     QStringLiteral("/usr/local/games")};
    return folders;
}

/// Folders whose sub-folders each belong to one program ("/usr/lib/firefox-esr").
const QStringList& perProgramParents()
{
    static const QStringList parents{QStringLiteral("/opt"), QStringLiteral("/usr/lib"),
                                     QStringLiteral("/usr/lib64"), QStringLiteral("/usr/local/lib"),
                                     QStringLiteral("/usr/libexec")};
    return parents;
}

/// The logical path of a host path under the system root ("" when outside it).
QString logical(const platform::HostPaths& paths, const QString& hostPath)
{
    const QString root = QFileInfo(paths.map(QStringLiteral("/"))).canonicalFilePath();
    if (root == QLatin1String("/"))
        return hostPath;
    if (hostPath == root)
        return QStringLiteral("/");
    return hostPath.startsWith(root + QLatin1Char('/')) ? hostPath.mid(root.size()) : QString();
}

/// The program file an entry starts, found as the system would (an absolute Exec path,
/// else the shared program folders and the user's ~/.local/bin), links resolved; empty when
/// the entry names no program of its own or it is not there.
QString programFile(const platform::HostPaths& paths, const platform::DesktopEntry& entry)
{
    if (entry.program.isEmpty())
        return {};
    QStringList candidates;
    const QStringList command = platform::DesktopEntryIndex::commandLine(entry);
    for (const QString& argument : command) {
        if (argument.startsWith(QLatin1Char('/')) && QFileInfo(argument).fileName() == entry.program)
            candidates << paths.map(argument);
    }
    for (const QString& folder : sharedProgramFolders())
        candidates << paths.map(folder + QLatin1Char('/') + entry.program);
    candidates << paths.home(QStringLiteral(".local/bin/") + entry.program);
    for (const QString& candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile())
            return info.canonicalFilePath();
    }
    return {};
}

/// The place a resolved program is measured by: its own folder, or the file alone.
QString placeOf(const platform::HostPaths& paths, const QString& program)
{
    const QString path = logical(paths, program);
    if (path.isEmpty())
        return program;
    for (const QString& parent : perProgramParents()) {
        if (!path.startsWith(parent + QLatin1Char('/')))
            continue;
        const QString rest = path.mid(parent.size() + 1);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        // Directly in the parent, or in a folder shared by a whole architecture's libraries.
        if (slash <= 0 || rest.left(slash).contains(QLatin1String("-linux-")))
            return program;
        return paths.map(parent + QLatin1Char('/') + rest.left(slash));
    }
    return program;
}

std::int64_t allocatedBytes(const QString& place)
{
    const QFileInfo info(place);
    if (info.isDir()) {
        // As the other categories: what the visible files take.
        platform::WalkOptions options;
        options.skipHidden = true;
        options.sumAllocatedSize = true;
        return platform::FileTreeWalker::directorySize(place, options);
    }
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(place).constData(), &st) != 0)
        return 0;
    return std::int64_t(st.st_blocks) * 512;
}

} // namespace

QStringList entryFolders(const platform::HostPaths& paths)
{
    return {paths.home(QStringLiteral(".local/share/applications")),
            paths.home(QStringLiteral(".local/share/flatpak/exports/share/applications")),
            paths.map(QStringLiteral("/var/lib/flatpak/exports/share/applications")),
            paths.map(QStringLiteral("/usr/local/share/applications")),
            paths.map(QStringLiteral("/usr/share/applications"))};
}

QStringList measuredPlaces(const platform::HostPaths& paths, const QStringList& folders)
{
    QStringList places;
    const auto add = [&places](const QString& place) {
        const QFileInfo info(place);
        if (info.exists())
            places << info.canonicalFilePath();
    };
    add(paths.map(QStringLiteral("/Applications")));
    add(paths.home(QStringLiteral("Applications")));
    add(paths.home(QStringLiteral("AppImages")));
    add(paths.map(QStringLiteral("/var/lib/flatpak/app")));
    add(paths.home(QStringLiteral(".local/share/flatpak/app")));
    add(paths.map(QStringLiteral("/var/lib/snapd/snaps")));
    platform::DesktopEntryIndex index(folders, QString());
    const auto snapshot = index.snapshot();
    for (const platform::DesktopEntry& entry : std::as_const(snapshot->byId)) {
        if (const QString program = programFile(paths, entry); !program.isEmpty())
            add(placeOf(paths, program));
    }
    // Each file once: a place inside another is already in it.
    places.removeDuplicates();
    QStringList outermost;
    for (const QString& place : std::as_const(places)) {
        const bool inside = std::any_of(places.begin(), places.end(), [&place](const QString& other) {
            return place.startsWith(other + QLatin1Char('/'));
        });
        if (!inside)
            outermost << place;
    }
    outermost.sort();
    return outermost;
}

std::optional<std::int64_t> measure(const platform::HostPaths& paths, const QStringList& folders)
{
    const QStringList places = measuredPlaces(paths, folders);
    if (places.isEmpty())
        return std::nullopt;
    std::int64_t total = 0;
    for (const QString& place : places)
        total += allocatedBytes(place);
    return total;
}

} // namespace zelvix::ApplicationSpace
