/*
 * Builds the list of installed applications from desktop entries, AppImage files, the dpkg
 * database and Flatpak folders. `applications` runs the steps in a fixed order on one growing
 * vector: `addEntries` fills it, `addAppImages` merges user entries with the AppImage they start,
 * and `addPackages` adds package facts to system entries; Flatpaks are appended last. Files are
 * opened at paths mapped through `HostPaths`, while system paths in the records are logical, so
 * `logical` and `resolveProgram` have to keep the two apart.
 */
#include "LinuxApplicationCatalog.h"

#include "DesktopEntryIndex.h"
#include "DpkgPackageDatabase.h"
#include "FileSystemError.h"
#include "FlatpakInstallation.h"
#include "RegularFile.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace zelvix::platform {

namespace {

using Source = LinuxApplication::Source;

// Relative to the home folder, while `kSnapEntries` is an absolute logical path that still has to
// be mapped.
const QString kUserEntries = QStringLiteral(".local/share/applications");
const QString kSnapEntries = QStringLiteral("/var/lib/snapd/desktop/applications");

// Where a program named without a folder is looked for, the user's own folders first.
const QStringList& programFolders()
{
    static const QStringList folders = {
        QStringLiteral("/usr/local/bin"), QStringLiteral("/usr/bin"), QStringLiteral("/bin"),
        QStringLiteral("/usr/games"),     QStringLiteral("/snap/bin"),
    };
    return folders;
}

bool isRegularFile(const QString& path)
{
    const QFileInfo info(path);
    // `isFile` follows links, so a link to a regular file has to be ruled out separately.
    return info.isFile() && !info.isSymLink();
}

// Copies what the entry itself says. Version, location and package stay empty for later steps, and
// `desktopFile` is still the path as read, which `addEntries` replaces with the logical one.
LinuxApplication fromEntry(const DesktopEntry& entry, Source source)
{
    LinuxApplication app;
    app.source = source;
    app.id = entry.id;
    app.name = entry.name.isEmpty() ? entry.id : entry.name;
    app.icon = entry.icon;
    app.desktopFile = entry.filePath;
    app.program = entry.program;
    app.startupWMClass = entry.startupWMClass;
    app.noDisplay = entry.noDisplay;
    return app;
}

} // namespace

LinuxApplicationCatalog::LinuxApplicationCatalog(HostPaths paths, QString localeName, Tools tools)
    : m_paths(std::move(paths)), m_localeName(std::move(localeName)), m_tools(tools)
{
}

QStringList LinuxApplicationCatalog::entryFolders(const HostPaths& paths)
{
    // `addEntries` picks these folders by position: 0 is the user's, 1 and 2 the system's, 3 the
    // snaps'. A change of order or number must be made there too.
    return {paths.home(kUserEntries), QStringLiteral("/usr/local/share/applications"),
            QStringLiteral("/usr/share/applications"), kSnapEntries};
}

const QStringList& LinuxApplicationCatalog::appImageFolders()
{
    static const QStringList folders = {QStringLiteral("Applications"), QStringLiteral(".local/bin"),
                                        QStringLiteral("Downloads")};
    return folders;
}

bool LinuxApplicationCatalog::isAppImage(const QString& path)
{
    if (!isRegularFile(path))
        return false;
    // Its access time is when it last ran: looking at its header must not move it.
    QByteArray head;
    try {
        RegularFile file = RegularFile::open(path, {.keepAccessTime = true});
        head = file.readUpTo(11);
    } catch (const FileSystemError&) {
        // A file that cannot be opened or read counts as no AppImage, so one bad file does not end
        // the search.
        return false;
    }
    // The size test comes first and guards `at(10)`. The literal is split after \x7f because the E
    // of "ELF" would otherwise be read as another hex digit.
    return head.size() == 11 && head.startsWith("\x7f" "ELF") && head.mid(8, 2) == "AI" &&
           (head.at(10) == '\x01' || head.at(10) == '\x02');
}

// "Foo-1.2.3-x86_64.AppImage" loses its 9-character ending, then "-x86_64", and "Foo-1.2.3" splits
// into "Foo" and "1.2.3".
std::pair<QString, QString> LinuxApplicationCatalog::appImageNameAndVersion(const QString& fileName)
{
    QString base = fileName;
    if (base.endsWith(QLatin1String(".appimage"), Qt::CaseInsensitive))
        base.chop(9);
    static const QRegularExpression arch(
        QStringLiteral("[-_.](x86_64|x86-64|amd64|aarch64|arm64|armhf|i386|i686)$"),
        QRegularExpression::CaseInsensitiveOption);
    // The architecture has to go before the version is matched: from "Foo-1.2-arm64" the version
    // would otherwise come out as "1.2-arm64".
    base.remove(arch);
    // A version needs at least one dot, so "tool-7" stays a name as a whole. The name part is
    // matched as short as possible but extends until digits follow the separator: "Foo-Bar-2.0"
    // gives "Foo-Bar" and "2.0".
    static const QRegularExpression version(QStringLiteral("^(.+?)[-_ ]v?(\\d+(?:\\.\\d+)+[0-9A-Za-z.+~-]*)$"));
    const auto match = version.match(base);
    if (match.hasMatch())
        return {match.captured(1), match.captured(2)};
    return {base, QString()};
}

// Strips the system root from a path. With the root /mnt/sys, "/mnt/sys/usr/share/a.desktop"
// becomes "/usr/share/a.desktop". Paths in the home folder stay as they are, even when the home
// folder lies below that root. The added slash in the comparison keeps /mnt/sys2 from matching.
QString LinuxApplicationCatalog::logical(const QString& mapped) const
{
    const QString& root = m_paths.systemRoot();
    if (root == QLatin1String("/") || mapped.startsWith(m_paths.homeDirectory() + QLatin1Char('/')) ||
        !mapped.startsWith(root + QLatin1Char('/')))
        return mapped;
    return mapped.mid(root.size());
}

// Finds the file behind a command word, or returns an empty text. System files are looked up at
// their mapped path but returned as logical ones, the form `addPackages` hands to dpkg.
QString LinuxApplicationCatalog::resolveProgram(const QString& command) const
{
    if (command.isEmpty())
        return {};
    if (command.startsWith(QLatin1Char('/')))
        return isRegularFile(m_paths.map(command)) ? command : QString();
    // A relative path with a folder in it has no known starting point, so it is not resolved.
    if (command.contains(QLatin1Char('/')))
        return {};
    // The user's folders win over the system's. A link is refused here, so a bare command matches
    // the path `addAppImages` builds for a real file in .local/bin.
    for (const QString& folder : {m_paths.home(QStringLiteral(".local/bin")), m_paths.home(QStringLiteral("bin"))}) {
        if (isRegularFile(folder + QLatin1Char('/') + command))
            return folder + QLatin1Char('/') + command;
    }
    for (const QString& folder : programFolders()) {
        const QString candidate = folder + QLatin1Char('/') + command;
        // A link to a file counts here, unlike above: the commands in /snap/bin are links.
        if (QFileInfo(m_paths.map(candidate)).isFile())
            return candidate;
    }
    return {};
}

void LinuxApplicationCatalog::addEntries(std::vector<LinuxApplication>& into) const
{
    const QStringList folders = entryFolders(m_paths);
    const auto readFolders = [this](const QStringList& logicalFolders) {
        QStringList mapped;
        for (const QString& folder : logicalFolders)
            mapped << m_paths.map(folder);
        return DesktopEntryIndex(mapped, m_localeName, DesktopEntryIndex::Selection::installed).snapshot();
    };
    // The system and snap snapshots are read before anything is added, because the user's entries
    // are checked against both.
    const auto system = readFolders(folders.mid(1, 2));
    const auto snaps = readFolders(folders.mid(3, 1));
    const auto user = readFolders(folders.mid(0, 1));
    const auto add = [&](const DesktopEntryIndex::Snapshot& snapshot, Source source) {
        QStringList ids = snapshot.byId.keys();
        // Sorting makes the order of the result independent of the order `keys` returns.
        ids.sort();
        for (const QString& id : ids) {
            // A user's copy of a system entry only changes how the system's program starts.
            if (source == Source::userEntry && (system->byId.contains(id) || snaps->byId.contains(id)))
                continue;
            const DesktopEntry& entry = snapshot.byId.value(id);
            LinuxApplication app = fromEntry(entry, source);
            app.desktopFile = logical(entry.filePath);
            app.programPath = resolveProgram(DesktopEntryIndex::programWord(entry));
            // Snap entries are named after the snap, an underscore and the application, so
            // "code_code" gives "code".
            if (source == Source::snap)
                app.packageName = id.section(QLatin1Char('_'), 0, 0);
            into.push_back(std::move(app));
        }
    };
    add(*system, Source::systemEntry);
    add(*snaps, Source::snap);
    add(*user, Source::userEntry);
}

// Must run after `addEntries`, as it looks for the user entries already in `into`. An entry that
// starts an AppImage is taken out and added again as that AppImage, so the two make one record.
void LinuxApplicationCatalog::addAppImages(std::vector<LinuxApplication>& into) const
{
    for (const QString& relative : appImageFolders()) {
        const QString folder = m_paths.home(relative);
        // A folder that does not exist gives an empty list, and links are left out, so a linked
        // AppImage is not reported a second time.
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoSymLinks, QDir::Name);
        for (const QString& fileName : names) {
            const QString path = folder + QLatin1Char('/') + fileName;
            if (!isAppImage(path))
                continue;
            // An entry that starts this file names it; it goes with the file.
            const auto launcher = std::find_if(into.begin(), into.end(), [&path](const LinuxApplication& app) {
                // The comparison is with the resolved path, so an entry matches whether it names
                // the file in full or by a bare command found in .local/bin. System entries are
                // left alone.
                return app.source == Source::userEntry && app.programPath == path;
            });
            LinuxApplication app;
            if (launcher != into.end()) {
                // The record is copied before `erase`, which invalidates the iterator. Name, icon
                // and `noDisplay` of the entry are kept.
                app = *launcher;
                into.erase(launcher);
            } else {
                const auto [name, version] = appImageNameAndVersion(fileName);
                app.name = name;
                app.version = version;
                app.program = fileName;
                app.programPath = path;
            }
            app.source = Source::appImage;
            // `fromEntry` sets no version, so a record taken from a launcher gets it from the file
            // name.
            if (app.version.isEmpty())
                app.version = appImageNameAndVersion(fileName).second;
            // The path replaces the desktop id, which keeps ids distinct when two AppImages share
            // a name.
            app.id = path;
            app.location = path;
            into.push_back(std::move(app));
        }
    }
}

// Asks dpkg once for the owners of the desktop files and programs of system entries, then takes
// version and size from dpkg's status file. Without a runner, a tool path or a system entry it
// leaves the records as they are.
void LinuxApplicationCatalog::addPackages(std::vector<LinuxApplication>& apps) const
{
    QStringList paths;
    for (const LinuxApplication& app : apps) {
        if (app.source != Source::systemEntry)
            continue;
        // These are logical paths, the form in which dpkg records the files of a package.
        paths << app.desktopFile;
        if (!app.programPath.isEmpty())
            paths << app.programPath;
    }
    if (paths.isEmpty() || !m_tools.runner || m_tools.dpkg.isEmpty())
        return;
    // Several entries may start the same program, which then needs to be asked for once.
    paths.removeDuplicates();
    // Paths no package owns make dpkg exit with 1; the owners it found are still printed.
    ToolRequest request;
    request.executable = m_tools.dpkg;
    request.arguments = QStringList{QStringLiteral("-S")} + paths;
    const ToolResult result = m_tools.runner->run(request);
    if (!result.launched)
        return;
    const auto owners = DpkgPackageDatabase::parseSearchOutput(result.standardOutput);
    QFile statusFile(m_paths.map(QStringLiteral("/var/lib/dpkg/status")));
    // When the status file cannot be opened the table is empty: package names are still filled in,
    // but versions and sizes are not.
    const auto packages = statusFile.open(QIODevice::ReadOnly)
                              ? DpkgPackageDatabase::parseStatus(statusFile.readAll())
                              : QHash<QString, DpkgPackageDatabase::PackageFacts>();
    for (LinuxApplication& app : apps) {
        if (app.source != Source::systemEntry)
            continue;
        // The owner of the desktop file comes first; the program's owner is the fallback for an
        // entry no package owns.
        app.packageName = owners.value(app.desktopFile, owners.value(app.programPath));
        const auto facts = packages.constFind(app.packageName);
        if (app.packageName.isEmpty() || facts == packages.cend())
            continue;
        if (app.version.isEmpty())
            app.version = facts->version;
        app.packagedSizeBytes = facts->installedSizeBytes;
    }
}

std::vector<LinuxApplication> LinuxApplicationCatalog::applications() const
{
    std::vector<LinuxApplication> apps;
    addEntries(apps);
    addAppImages(apps);
    addPackages(apps);
    // The home path is passed both as the folder to read and as the logical one, while the system
    // folder below is mapped for reading and passed unmapped as its logical form.
    const QString userFlatpak = m_paths.home(QStringLiteral(".local/share/flatpak"));
    for (LinuxApplication& app :
         FlatpakInstallation::read(userFlatpak, userFlatpak, Source::flatpakUser, m_localeName))
        apps.push_back(std::move(app));
    const QString systemFlatpak = QStringLiteral("/var/lib/flatpak");
    for (LinuxApplication& app : FlatpakInstallation::read(m_paths.map(systemFlatpak), systemFlatpak,
                                                           Source::flatpakSystem, m_localeName))
        apps.push_back(std::move(app));
    return apps;
}

} // namespace zelvix::platform
