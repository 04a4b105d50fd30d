#include "PersistenceScanner_p.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <unistd.h>

namespace zelvix::persistence {

namespace {

const QStringList kUnitExtensions = {QStringLiteral("service"), QStringLiteral("socket"),
                                     QStringLiteral("timer"), QStringLiteral("path")};

const QStringList kExecKeys = {
    QStringLiteral("ExecStart"),     QStringLiteral("ExecStartPre"), QStringLiteral("ExecStartPost"),
    QStringLiteral("ExecCondition"), QStringLiteral("ExecReload"),   QStringLiteral("ExecStop"),
    QStringLiteral("ExecStopPost"),
};

const QStringList kInstallKeys = {QStringLiteral("WantedBy"), QStringLiteral("RequiredBy"),
                                  QStringLiteral("UpheldBy")};

// Links to the distribution's own units enable or alias them; a link to /dev/null masks one.
bool isVendorOrMask(const QString& target)
{
    return target == QLatin1String("/dev/null") || target.startsWith(QLatin1String("/lib/systemd/")) ||
           target.startsWith(QLatin1String("/usr/lib/systemd/"));
}

// The text a link holds, as written; empty for anything that is no link.
QString linkText(const platform::HostPaths& paths, const platform::NativePath& logicalPath)
{
    QByteArray buffer(4096, '\0');
    const ssize_t length = ::readlink(paths.map(logicalPath).data(), buffer.data(), buffer.size());
    if (length <= 0)
        return QString();
    return QFile::decodeName(buffer.left(length));
}

// "@", "-", ":", "+", "!" and "!!" in front of the program change how it runs, not what runs.
QString withoutExecPrefixes(QString value)
{
    while (!value.isEmpty() && QStringLiteral("@-:+!").contains(value.front()))
        value.remove(0, 1);
    return value;
}

// %h is the user's home in a user unit; the other specifiers are left for the checks to skip.
QString withHomeSpecifier(const platform::HostPaths& paths, QString value, bool userUnit)
{
    if (userUnit)
        value.replace(QLatin1String("%h"), paths.homeDirectory());
    return value;
}

PersistenceScanItem unitItem(const PersistenceScanner& scanner, const platform::NativePath& path,
                             const QString& unit, const GuardSentence& name, FindingCategory category,
                             bool userUnit)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    // The distribution's own unit folders hold the units of every package that ships one,
    // installed or not (kmod's, quota's, rc.local's): a program missing there is the state of
    // a package, not a broken entry. The other rules hold everywhere.
    const QByteArray& bytes = path.bytes();
    const bool isDistributionUnit = bytes.startsWith("/usr/lib/systemd/") || bytes.startsWith("/lib/systemd/");
    PersistenceScanItem item;
    identifyByFile(item, path);
    item.name = name;
    item.category = category;
    item.label = unit;
    item.rawMetadata = {{QStringLiteral("unit"), unit}};

    const QString target = linkText(paths, path);
    if (!target.isEmpty()) {
        item.rawMetadata.insert(QStringLiteral("linkTarget"), target);
        // The home folder is the user's own, wherever it lies.
        const bool inHome = target.startsWith(paths.homeDirectory() + QLatin1Char('/'));
        if (!inHome && scanner.temporaryPlaces().contains(target))
            item.suspiciousReasons.append(reasons::temporaryFolderReason(target));
    }

    const std::optional<QString> text = readUtf8Text(paths, path);
    if (!text)
        return item;
    bool sawStart = false;
    std::optional<QUrl> startProgram;
    QStringList wantedBy;
    for (const ActiveLine& line : activeLines(*text)) {
        if (line.text.startsWith(QLatin1Char(';')) || line.text.startsWith(QLatin1Char('[')))
            continue;
        const qsizetype equals = line.text.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.text.left(equals).trimmed();
        const QString value = withHomeSpecifier(paths, line.text.mid(equals + 1).trimmed(), userUnit);
        if (kInstallKeys.contains(key)) {
            wantedBy.append(value);
            continue;
        }
        if (!kExecKeys.contains(key) || value.isEmpty())
            continue;
        const QStringList words = splitCommandLine(withoutExecPrefixes(value));
        item.executableURL.reset();
        checkCommand(scanner, words, item, !isDistributionUnit);
        if (key == QLatin1String("ExecStart") && !sawStart) {
            sawStart = true;
            startProgram = item.executableURL;
            item.arguments = words.mid(1);
            item.rawMetadata.insert(QStringLiteral("execStart"), value);
        }
    }
    // The program the unit starts, not whatever a later stop or reload line runs.
    item.executableURL = startProgram;
    item.runAtLoad = !wantedBy.isEmpty();
    if (!wantedBy.isEmpty())
        item.rawMetadata.insert(QStringLiteral("wantedBy"), wantedBy.join(QLatin1Char(' ')));
    return item;
}

} // namespace

QList<PersistenceScanItem> scanSystemdUnits(const PersistenceScanner& scanner)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    const QList<ResolvedStartupPlace> places = placesOf(scanner, StartupParseForm::unitFiles);
    QStringList unitFolders;
    for (const ResolvedStartupPlace& place : places)
        unitFolders.append(place.path + QLatin1Char('/'));
    // A link that enables a unit of one of the search path's folders adds nothing that unit's
    // own item does not show; one that leads elsewhere starts whatever it leads to.
    const auto isListedUnit = [&](const QString& target) {
        return std::any_of(unitFolders.cbegin(), unitFolders.cend(), [&](const QString& folder) {
            return target.startsWith(folder) && !target.mid(folder.size()).contains(QLatin1Char('/'));
        });
    };
    QList<PersistenceScanItem> items;
    for (const ResolvedStartupPlace& place : places) {
        const FindingCategory category = place.runsAs == StartupRunner::user ? FindingCategory::userLaunchAgent
                                         : place.runsAs == StartupRunner::system
                                             ? FindingCategory::systemLaunchDaemon
                                             : FindingCategory::systemLaunchAgent;
        const bool userUnits = place.runsAs != StartupRunner::system;
        const auto listing = listFolder(paths, place.path, HiddenEntries::skipped);
        if (!listing)
            continue;
        const auto addUnit = [&](const ListedEntry& entry, bool enabling) {
            if (!kUnitExtensions.contains(lowerExtension(entry.name)))
                return;
            if (entry.entry.isSymbolicLink()) {
                const QString target = linkText(paths, entry.nativePath);
                // "../agent.service" names a unit beside the folder the link stands in.
                const QString resolved = QDir::isAbsolutePath(target)
                                             ? QDir::cleanPath(target)
                                             : QDir::cleanPath(entry.path.section(QLatin1Char('/'), 0, -2) +
                                                               QLatin1Char('/') + target);
                if (isVendorOrMask(resolved) || (enabling && isListedUnit(resolved)))
                    return;
            } else if (!entry.entry.isRegularFile()) {
                return;
            }
            items.append(unitItem(scanner, entry.nativePath, entry.name,
                                  GuardSentence::of(GuardPhraseKind::nameSystemdUnit, {entry.name}), category,
                                  userUnits));
        };
        for (const ListedEntry& entry : *listing) {
            const QString extension = lowerExtension(entry.name);
            if (entry.entry.isDirectory() && extension == QLatin1String("d")) {
                // Drop-in overrides: each one can replace what the unit starts.
                const QString unit = entry.name.chopped(2);
                const auto dropIns = listFolder(paths, entry.path, HiddenEntries::skipped);
                for (const ListedEntry& dropIn : dropIns.value_or(std::vector<ListedEntry>{})) {
                    if (lowerExtension(dropIn.name) != QLatin1String("conf") || dropIn.entry.isDirectory())
                        continue;
                    items.append(
                        unitItem(scanner, dropIn.nativePath, unit,
                                 GuardSentence::of(GuardPhraseKind::nameSystemdDropIn, {unit, dropIn.name}),
                                 category, userUnits));
                }
                continue;
            }
            if (entry.entry.isDirectory() &&
                (extension == QLatin1String("wants") || extension == QLatin1String("requires"))) {
                // What a target pulls in: each unit named there starts with it.
                const auto wanted = listFolder(paths, entry.path, HiddenEntries::skipped);
                for (const ListedEntry& unit : wanted.value_or(std::vector<ListedEntry>{}))
                    addUnit(unit, true);
                continue;
            }
            addUnit(entry, false);
        }
    }
    return items;
}

} // namespace zelvix::persistence
