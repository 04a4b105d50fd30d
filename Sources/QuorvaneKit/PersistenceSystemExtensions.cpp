#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"
#include "SpacesAndTabs.h"

namespace zelvix::persistence {

namespace {

const QString kKernelExtensionsFolder = QStringLiteral("/Library/Extensions");

PersistenceScanItem databaseItem(const PersistenceScanner& scanner, const QString& identifier,
                                 const platform::PropertyListDictionary& entry)
{
    const QString teamID = entry.string(QStringLiteral("teamID")).value_or(QStringLiteral("Unknown"));
    const QString state = entry.string(QStringLiteral("state")).value_or(QStringLiteral("unknown"));
    const QString originPath = entry.string(QStringLiteral("originPath")).value_or(QString());
    const std::optional<QStringList> categoryList = entry.stringArray(QStringLiteral("categories"));
    const QString categories =
        categoryList ? categoryList->join(QStringLiteral(", ")) : QStringLiteral("General");

    PersistenceScanItem item;
    item.id = QStringLiteral("SystemExtension:") + identifier;
    item.name = GuardSentence::of(GuardPhraseKind::nameSystemExtension, {identifier});
    item.category = FindingCategory::systemExtension;
    item.configurationURL = fileUrl(kSystemExtensionsDatabase);
    item.label = identifier;
    item.arguments = {categories, QStringLiteral("Stan: ") + state};
    item.runAtLoad = state.contains(QLatin1String("enabled"));
    // An entry without an origin path names no executable: no URL, no orphan mark, no check.
    if (!originPath.isEmpty()) {
        if (!exists(scanner.hostPaths(), originPath)) {
            item.isOrphaned = true;
            item.suspiciousReasons.append(
                GuardSentence::of(GuardPhraseKind::reasonSystemExtensionEntryOrphaned, {originPath}));
        } else {
            item.executableURL = fileUrl(originPath);
            if (!isTrusted(scanner, originPath))
                item.suspiciousReasons.append(
                    GuardSentence::of(GuardPhraseKind::reasonSystemExtensionEntryUntrusted));
        }
    }
    item.rawMetadata = {
        {QStringLiteral("identifier"), identifier}, {QStringLiteral("teamID"), teamID},
        {QStringLiteral("state"), state},           {QStringLiteral("originPath"), originPath},
        {QStringLiteral("categories"), categories},
    };
    return item;
}

PersistenceScanItem toolItem(const ParsedSystemExt& extension)
{
    PersistenceScanItem item;
    item.id = QStringLiteral("SystemExtension:") + extension.bundleID;
    item.name = GuardSentence::of(GuardPhraseKind::nameSystemExtension,
                                  {extension.name.isEmpty() ? extension.bundleID : extension.name});
    item.category = FindingCategory::systemExtension;
    item.label = extension.bundleID;
    item.arguments = {QStringLiteral("TeamID: ") + extension.teamID,
                      QStringLiteral("Stan: ") + extension.state};
    item.runAtLoad = extension.isEnabled;
    if (extension.teamID.isEmpty())
        item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonSystemExtensionNoTeam)};
    item.rawMetadata = {
        {QStringLiteral("bundleID"), extension.bundleID},
        {QStringLiteral("teamID"), extension.teamID},
        {QStringLiteral("name"), extension.name},
        {QStringLiteral("state"), extension.state},
    };
    return item;
}

} // namespace

QList<ParsedSystemExt> parseSystemExtensionsCtlOutput(const QString& output)
{
    QList<ParsedSystemExt> records;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = platform::SpacesAndTabs::trimmed(line);
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("---")) ||
            trimmed.startsWith(QLatin1String("enabled")) || trimmed.contains(QLatin1String("extension(s)")))
            continue;
        // Positional: an empty piece between two tabs is a column (the markers' columns are
        // blank for a disabled or inactive extension).
        QStringList columns = line.split(QLatin1Char('\t'));
        for (QString& column : columns)
            column = platform::SpacesAndTabs::trimmed(column);
        if (columns.size() < 5)
            continue;
        ParsedSystemExt record;
        record.isEnabled = columns.at(0) == QLatin1String("*");
        record.isActive = columns.at(1) == QLatin1String("*");
        record.teamID = columns.at(2);
        record.bundleID = columns.at(3).section(QLatin1Char(' '), 0, 0);
        record.name = columns.at(4);
        record.state = columns.size() >= 6 ? columns.at(5) : QString();
        records.append(record);
    }
    return records;
}

QList<ParsedSystemExt> runSystemExtensionsCtl(const PersistenceScanner& scanner)
{
    const std::optional<QString> output =
        toolOutput(scanner, kSystemExtensionsTool, {QStringLiteral("list")});
    return output ? parseSystemExtensionsCtlOutput(*output) : QList<ParsedSystemExt>();
}

QList<PersistenceScanItem> scanSystemExtensions(const PersistenceScanner& scanner)
{
    QSet<QString> seen;
    QList<PersistenceScanItem> items;
    if (exists(scanner.hostPaths(), kSystemExtensionsDatabase)) {
        const auto database = readDictionary(scanner.hostPaths(), kSystemExtensionsDatabase);
        const auto extensions = database ? database->array(QStringLiteral("extensions")) : std::nullopt;
        QList<platform::PropertyListDictionary> entries;
        bool usable = extensions.has_value();
        for (const platform::PropertyListValue& value :
             extensions.value_or(QList<platform::PropertyListValue>())) {
            const auto entry = value.toDictionary();
            if (!entry) {
                usable = false;
                break;
            }
            entries.append(*entry);
        }
        for (const platform::PropertyListDictionary& entry :
             usable ? entries : QList<platform::PropertyListDictionary>()) {
            const std::optional<QString> identifier = entry.string(QStringLiteral("identifier"));
            if (!identifier)
                continue;
            seen.insert(*identifier);
            items.append(databaseItem(scanner, *identifier, entry));
        }
    }
    for (const ParsedSystemExt& extension : runSystemExtensionsCtl(scanner)) {
        if (seen.contains(extension.bundleID))
            continue;
        seen.insert(extension.bundleID);
        items.append(toolItem(extension));
    }
    return items;
}

QList<PersistenceScanItem> scanKernelExtensions(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    const auto listing = listFolder(scanner.hostPaths(), kKernelExtensionsFolder, HiddenEntries::skipped);
    if (!listing)
        return items;
    for (const ListedEntry& bundle : *listing) {
        if (lowerExtension(bundle.name) != QLatin1String("kext"))
            continue;
        const QString infoPlist = joinPath(bundle.path, QStringLiteral("Contents/Info.plist"));
        QString identifier = bundle.name;
        QString executableName;
        if (exists(scanner.hostPaths(), infoPlist)) {
            if (const auto info = readDictionary(scanner.hostPaths(), infoPlist)) {
                identifier = info->string(QStringLiteral("CFBundleIdentifier")).value_or(bundle.name);
                executableName = info->string(QStringLiteral("CFBundleExecutable")).value_or(QString());
            }
        }

        PersistenceScanItem item;
        item.id = bundle.path;
        item.name = GuardSentence::of(GuardPhraseKind::nameKernelDriver, {bundle.name});
        item.category = FindingCategory::kernelExtension;
        item.configurationURL = fileUrl(infoPlist);
        item.executableURL = fileUrl(bundle.path);
        item.label = identifier;
        item.runAtLoad = true;
        if (!executableName.isEmpty()) {
            const QString executable =
                joinPath(bundle.path, QStringLiteral("Contents/MacOS/") + executableName);
            item.executableURL = fileUrl(executable);
            if (!exists(scanner.hostPaths(), executable)) {
                item.isOrphaned = true;
                item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonKextEntryOrphaned));
            }
        }
        const CodeSignStatus status = verdictOf(scanner, bundle.path).status;
        item.suspiciousReasons.append(CodeSignStatuses::isTrusted(status)
                                          ? GuardSentence::of(GuardPhraseKind::reasonKextEntryThirdParty)
                                          : GuardSentence::of(GuardPhraseKind::reasonKextEntryUntrusted));
        item.rawMetadata = {
            {QStringLiteral("kextPath"), bundle.path},
            {QStringLiteral("bundleID"), identifier},
            {QStringLiteral("codeSign"), CodeSignStatuses::displayName(status)},
        };
        items.append(item);
    }
    return items;
}

} // namespace zelvix::persistence
