/*
 * Turns a Linux application into the uninstaller's record. fromApplication drives the rest:
 * dataNames gives the names its data may carry, ownItems uses those names to tell which files in
 * the home are the application itself, and the size adds up the id and those items unless a
 * packaged size is known. The application's source steers the result: it picks the origin and the
 * id, and decides whether own items are looked for and whether a removal command is given.
 */
#include "apps/LinuxInstalledApps.h"

#include "apps/ItemSize.h"
#include "linux/ApplicationLastUse.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace zelvix::LinuxInstalledApps {

namespace {

using Source = platform::LinuxApplication::Source;

// Folders of the home that hold many programs' files: never one program's own.
bool isSharedFolder(const QString& path, const platform::HostPaths& paths)
{
    // Only these folders themselves match, not what lies in them: "~/.local/share" is shared,
    // "~/.local/share/foo" is not.
    static const QStringList shared = {
        QStringLiteral(".local"),       QStringLiteral(".local/bin"),   QStringLiteral("bin"),
        QStringLiteral(".local/share"), QStringLiteral(".local/share/applications"),
        QStringLiteral(".local/share/icons"), QStringLiteral(".local/opt"), QStringLiteral("opt"),
        QStringLiteral(".config"),      QStringLiteral(".cache"),       QStringLiteral("Applications"),
        QStringLiteral("Downloads"),    QStringLiteral("Desktop"),      QStringLiteral("Documents"),
        QStringLiteral("Apps"),         QStringLiteral("Programs"),     QStringLiteral("Software"),
    };
    const QString home = QDir::cleanPath(paths.homeDirectory());
    if (QDir::cleanPath(path) == home)
        return true;
    return std::any_of(shared.cbegin(), shared.cend(), [&](const QString& relative) {
        return QDir::cleanPath(path) == QDir::cleanPath(home + QLatin1Char('/') + relative);
    });
}

bool isInHome(const QString& path, const platform::HostPaths& paths)
{
    const QString home = QDir::cleanPath(paths.homeDirectory());
    // The added slash keeps siblings out: with the home "/home/a", neither "/home/ab/x" nor
    // "/home/a" itself counts as inside.
    return QDir::cleanPath(path).startsWith(home + QLatin1Char('/'));
}

// The nearest folder above `file`, inside the home, named after the application.
QString applicationFolder(const QString& file, const QSet<QString>& names, const platform::HostPaths& paths)
{
    QString folder = QFileInfo(file).absolutePath();
    // Climbs one folder at a time and ends at the home, which is not inside itself. For
    // "~/opt/Foo/lib/x/run" and the name "foo", "x" and "lib" do not match and "~/opt/Foo" is
    // returned. A shared folder is passed over even when the application bears its name.
    while (isInHome(folder, paths)) {
        if (!isSharedFolder(folder, paths) && names.contains(QFileInfo(folder).fileName().toLower()))
            return QDir::cleanPath(folder);
        folder = QFileInfo(folder).absolutePath();
    }
    return {};
}

} // namespace

QStringList dataNames(const platform::LinuxApplication& app)
{
    QStringList names;
    const bool idIsPath = app.source == Source::appImage;
    // An AppImage's program is its file, whose name carries versions no data folder does.
    const QString program = idIsPath ? QString() : app.program;
    for (const QString& name : {idIsPath ? QString() : app.id, program, app.startupWMClass,
                                idIsPath && app.desktopFile.isEmpty() ? app.name : QString()}) {
        // The first spelling wins: "foo" followed by "Foo" keeps only "foo".
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    if (idIsPath && !app.desktopFile.isEmpty()) {
        // Only the last extension is cut, so "org.example.Foo.desktop" gives the whole
        // "org.example.Foo". It goes first, in the place the id has for other sources.
        const QString entryId = QFileInfo(app.desktopFile).completeBaseName();
        if (!names.contains(entryId, Qt::CaseInsensitive))
            names.prepend(entryId);
    }
    return names;
}

QStringList ownItems(const platform::LinuxApplication& app, const QStringList& dataNames,
                     const platform::HostPaths& paths)
{
    // For packages, snaps and Flatpaks no files in the home are claimed as the application itself.
    if (app.source != Source::userEntry && app.source != Source::appImage)
        return {};
    QSet<QString> names;
    for (const QString& name : dataNames)
        names.insert(name.toLower());
    QStringList items;
    // The one gate to the list: whatever a step below finds, an empty path, one outside the home,
    // a shared folder or a repeat is dropped here.
    const auto add = [&items, &paths](const QString& path) {
        if (!path.isEmpty() && isInHome(path, paths) && !isSharedFolder(path, paths) && !items.contains(path))
            items << path;
    };
    if (isInHome(app.desktopFile, paths))
        add(app.desktopFile);
    if (app.source == Source::userEntry && isInHome(app.programPath, paths)) {
        QString folder = applicationFolder(app.programPath, names, paths);
        const QFileInfo program(app.programPath);
        // Say "~/.local/bin/foo" links to "~/opt/foo/bin/foo". No folder above the link bears the
        // name, but one above the target does, so both the link and "~/opt/foo" are taken. If the
        // target has no such folder either, only the link is taken, and adding it again below has
        // no effect.
        if (folder.isEmpty() && program.isSymLink() && isInHome(program.symLinkTarget(), paths)) {
            folder = applicationFolder(program.symLinkTarget(), names, paths);
            add(app.programPath); // the link itself, in a shared folder
        }
        add(folder.isEmpty() ? app.programPath : folder);
    }
    // An icon given as a theme name is not a path and is skipped. A file must be named after the
    // application, so a picture used by others is not claimed.
    if (QFileInfo(app.icon).isAbsolute() && isInHome(app.icon, paths) &&
        names.contains(QFileInfo(app.icon).completeBaseName().toLower()))
        add(app.icon);
    // Nothing inside a folder already taken twice.
    QStringList kept;
    for (const QString& item : items) {
        // Each item is compared with all the others, so the order they were added in does not
        // matter. With "~/opt/foo" taken, "~/opt/foo/foo.png" is dropped, while "~/opt/foobar"
        // stays because of the slash.
        const bool inside = std::any_of(items.cbegin(), items.cend(), [&item](const QString& other) {
            return other != item && item.startsWith(other + QLatin1Char('/'));
        });
        if (!inside)
            kept << item;
    }
    return kept;
}

QString removalCommand(const platform::LinuxApplication& app)
{
    switch (app.source) {
    case Source::systemEntry:
        return app.packageName.isEmpty() ? QString() : QStringLiteral("sudo apt remove ") + app.packageName;
    case Source::snap:
        return app.packageName.isEmpty() ? QString() : QStringLiteral("sudo snap remove ") + app.packageName;
    case Source::flatpakSystem:
        return QStringLiteral("flatpak uninstall --system ") + app.id;
    // fromApplication gives these three an origin of their own instead of system, and they carry
    // no command.
    case Source::userEntry:
    case Source::appImage:
    case Source::flatpakUser:
        break;
    }
    return {};
}

InstalledApp fromApplication(const platform::LinuxApplication& app, const platform::HostPaths& paths)
{
    InstalledApp record;
    record.name = app.name;
    if (!app.version.isEmpty())
        record.version = app.version;
    record.iconName = app.icon;
    record.dataNames = dataNames(app);
    record.packageName = app.packageName;
    record.removalCommand = removalCommand(app);
    record.lastUse = platform::ApplicationLastUse::of(app, paths);
    // Whichever field becomes the id must be a path, because the size below may be measured from
    // it.
    switch (app.source) {
    case Source::userEntry:
        record.origin = AppOrigin::userEntry;
        record.id = app.desktopFile;
        break;
    case Source::appImage:
        record.origin = AppOrigin::appImage;
        record.id = app.location;
        break;
    case Source::flatpakUser:
        record.origin = AppOrigin::flatpakUser;
        record.id = app.location;
        break;
    case Source::flatpakSystem:
        record.origin = AppOrigin::system;
        record.id = app.location;
        break;
    case Source::systemEntry:
    case Source::snap:
        record.origin = AppOrigin::system;
        record.id = app.desktopFile;
        break;
    }
    record.ownItems = ownItems(app, record.dataNames, paths);
    // For a user entry the desktop file is already the id; left in the list it would be measured
    // twice.
    record.ownItems.removeAll(record.id);
    if (app.packagedSizeBytes) {
        record.sizeBytes = *app.packagedSizeBytes;
    } else if (app.source == Source::systemEntry || app.source == Source::snap) {
        // Without a packaged size only the program file is measured for these two, since the id is
        // just their desktop entry.
        record.sizeBytes = app.programPath.isEmpty() ? 0 : ItemSize::measure(paths.map(app.programPath));
    } else {
        record.sizeBytes = ItemSize::measure(paths.map(record.id));
        for (const QString& item : record.ownItems)
            record.sizeBytes += ItemSize::measure(paths.map(item));
    }
    return record;
}

} // namespace zelvix::LinuxInstalledApps
