#include "PersistenceScanner_p.h"

#include <QFile>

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
    PersistenceScanItem item;
    identifyByFile(item, path);
    item.name = name;
    item.category = category;
    item.label = unit;
    item.rawMetadata = {{QStringLiteral("unit"), unit}};

    const QString target = linkText(paths, path);
    if (!target.isEmpty()) {
        item.rawMetadata.insert(QStringLiteral("linkTarget"), target);
        if (scanner.temporaryPlaces().contains(target))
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
        checkCommand(scanner, words, item);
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
    struct UnitFolder
    {
        QString path;
        FindingCategory category;
        bool userUnits;
    };
    const UnitFolder folders[] = {
        {paths.home(QStringLiteral(".config/systemd/user")), FindingCategory::userLaunchAgent, true},
        {QStringLiteral("/etc/systemd/user"), FindingCategory::systemLaunchAgent, true},
        {QStringLiteral("/usr/lib/systemd/user"), FindingCategory::systemLaunchAgent, true},
        {QStringLiteral("/etc/systemd/system"), FindingCategory::systemLaunchDaemon, false},
    };
    QList<PersistenceScanItem> items;
    for (const UnitFolder& folder : folders) {
        const auto listing = listFolder(paths, folder.path, HiddenEntries::skipped);
        if (!listing)
            continue;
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
                                 folder.category, folder.userUnits));
                }
                continue;
            }
            if (!kUnitExtensions.contains(extension))
                continue;
            if (entry.entry.isSymbolicLink()) {
                if (isVendorOrMask(linkText(paths, entry.nativePath)))
                    continue;
            } else if (!entry.entry.isRegularFile()) {
                continue;
            }
            items.append(unitItem(scanner, entry.nativePath, entry.name,
                                  GuardSentence::of(GuardPhraseKind::nameSystemdUnit, {entry.name}),
                                  folder.category, folder.userUnits));
        }
    }
    return items;
}

} // namespace zelvix::persistence
