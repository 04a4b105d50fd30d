/*
 * Lists the applications in a Flatpak installation by walking its "app" folder. For each id, read
 * first checks the active deploy's metadata, then fills in the record from a desktop entry and an
 * AppStream file. Files are opened below mappedRoot, while the paths stored in the records are
 * built from logicalRoot. Missing desktop or AppStream data leaves defaults and does not drop the
 * application.
 */
#include "FlatpakInstallation.h"

#include "DesktopEntryIndex.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

namespace zelvix::platform::FlatpakInstallation {

namespace {

// Reads at most 1 MiB (1 << 20 bytes). A file that cannot be opened gives empty content, which the
// callers' parsers treat as holding no data.
QByteArray readSmall(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(1 << 20);
}

} // namespace

QString applicationName(const QByteArray& metadata)
{
    bool inApplication = false;
    for (const QByteArray& rawLine : metadata.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[')) {
            // Every group header resets the flag, so a "name=" line in another group, such as a
            // runtime's, is not taken.
            inApplication = line == "[Application]";
            continue;
        }
        if (inApplication && line.startsWith("name="))
            return QString::fromUtf8(line.mid(5)).trimmed();
    }
    return {};
}

QString releaseVersion(const QByteArray& appStream)
{
    QXmlStreamReader xml(appStream);
    // Malformed XML ends the loop too, as atEnd turns true after a parse error.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("release"))
            return xml.attributes().value(QLatin1String("version")).toString();
    }
    return {};
}

std::vector<LinuxApplication> read(const QString& mappedRoot, const QString& logicalRoot,
                                   LinuxApplication::Source source, const QString& localeName)
{
    std::vector<LinuxApplication> apps;
    const QString appFolder = mappedRoot + QStringLiteral("/app");
    const QStringList ids = QDir(appFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& id : ids) {
        const QString active = appFolder + QLatin1Char('/') + id + QStringLiteral("/current/active");
        // An absent or unreadable metadata file gives an empty name, which never equals a folder's
        // id.
        if (applicationName(readSmall(active + QStringLiteral("/metadata"))) != id)
            continue; // a half-removed or foreign folder
        LinuxApplication app;
        app.source = source;
        app.id = id;
        app.name = id;
        app.location = logicalRoot + QStringLiteral("/app/") + id;
        const QString entryName = id + QStringLiteral(".desktop");
        // The exported entry is tried first, then the copy inside the deploy. The second has no
        // logical path, so desktopFile stays empty when it is the one used.
        for (const auto& [mapped, logical] :
             {std::pair{mappedRoot + QStringLiteral("/exports/share/applications/") + entryName,
                        logicalRoot + QStringLiteral("/exports/share/applications/") + entryName},
              std::pair{active + QStringLiteral("/export/share/applications/") + entryName, QString()}}) {
            const QByteArray content = readSmall(mapped);
            const auto entry = DesktopEntryIndex::parseAnyApplication(content, id, logical, localeName);
            if (!entry)
                continue;
            // An entry without a name keeps the id as the displayed name.
            if (!entry->name.isEmpty())
                app.name = entry->name;
            app.icon = entry->icon;
            app.startupWMClass = entry->startupWMClass;
            app.desktopFile = logical;
            app.noDisplay = entry->noDisplay;
            break;
        }
        // The first file that yields a version wins; if none does, the version stays empty.
        for (const QString& relative :
             {QStringLiteral("/files/share/metainfo/%1.metainfo.xml"), QStringLiteral("/files/share/metainfo/%1.appdata.xml"),
              QStringLiteral("/files/share/appdata/%1.appdata.xml")}) {
            app.version = releaseVersion(readSmall(active + relative.arg(id)));
            if (!app.version.isEmpty())
                break;
        }
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace zelvix::platform::FlatpakInstallation
