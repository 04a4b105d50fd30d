/*
 * Turns the listing printed by the pluginkit tool into scan items for app extensions. The text is
 * first cut into records, each opened by a marker line and filled by the "Path = " and "SDK = "
 * lines after it. Records without a path or under the system's own folders are then dropped. What
 * is left is checked against the disk: a missing path makes the item orphaned, and an existing one
 * is tested for trust.
 */
#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"
#include "SpacesAndTabs.h"

namespace zelvix::persistence {

namespace {

// The text of `rest` up to its first white-space character.
QString firstWord(const QString& rest)
{
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest.at(i).isSpace())
            return rest.left(i);
    }
    return rest;
}

bool isSystemExtensionPath(const QString& path)
{
    return path.startsWith(QLatin1String("/System/")) || path.startsWith(QLatin1String("/Library/Apple/"));
}

} // namespace

QList<ParsedPluginKitRecord> parsePluginKitOutput(const QString& output)
{
    QList<ParsedPluginKitRecord> records;
    std::optional<QString> pendingIdentifier;
    QString state = QStringLiteral("unknown");
    std::optional<QString> path;
    std::optional<QString> sdk;

    // Does nothing until a marker line has set an identifier, so text ahead of the first record
    // adds no empty record.
    auto flush = [&] {
        if (pendingIdentifier)
            records.append(ParsedPluginKitRecord{*pendingIdentifier, state, path, sdk});
    };

    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = platform::SpacesAndTabs::trimmed(line);
        if (trimmed.isEmpty())
            continue;
        const QChar marker = trimmed.at(0);
        if (marker == u'+' || marker == u'-' || marker == u'?') {
            // The previous record must be stored before its path, SDK and state are overwritten.
            // The two resets then keep its values from leaking into a new record that lacks those
            // lines.
            flush();
            path.reset();
            sdk.reset();
            state = marker == u'+'   ? QStringLiteral("enabled")
                    : marker == u'-' ? QStringLiteral("disabled")
                                     : QStringLiteral("unknown");
            const QString word = firstWord(platform::SpacesAndTabs::trimmed(trimmed.mid(1)));
            // Cuts off a bracketed suffix: "+ com.example.Share(1.2)" gives the word
            // "com.example.Share(1.2)" and the identifier "com.example.Share".
            pendingIdentifier = word.section(QLatin1Char('('), 0, 0);
        } else if (trimmed.startsWith(QLatin1String("Path = "))) {
            path = platform::SpacesAndTabs::trimmed(trimmed.mid(7));
        } else if (trimmed.startsWith(QLatin1String("SDK = "))) {
            sdk = platform::SpacesAndTabs::trimmed(trimmed.mid(6));
        }
    }
    // The last record has no marker line after it to store it.
    flush();
    return records;
}

QList<PersistenceScanItem> scanAppExtensions(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    const std::optional<QString> output =
        toolOutput(scanner, kPluginKitTool, {QStringLiteral("-m"), QStringLiteral("-v")});
    if (!output)
        return items;
    for (const ParsedPluginKitRecord& record : parsePluginKitOutput(*output)) {
        // The path is dereferenced below, so this test must come first.
        if (!record.path || record.path->isEmpty() || isSystemExtensionPath(*record.path))
            continue;
        const QString& path = *record.path;
        PersistenceScanItem item;
        item.id = QStringLiteral("PluginKit:") + record.bundleIdentifier;
        item.name = GuardSentence::of(GuardPhraseKind::nameAppExtension, {record.bundleIdentifier});
        item.category = FindingCategory::appExtension;
        item.label = record.bundleIdentifier;
        item.arguments = {record.sdk.value_or(QStringLiteral("Brak SDK")), record.state};
        item.runAtLoad = record.state == QLatin1String("enabled");
        if (exists(scanner.hostPaths(), path)) {
            item.configurationURL = item.executableURL = fileUrl(path);
            if (!isTrusted(scanner, path))
                item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonAppExtensionUntrusted)};
        } else {
            // Trust is not asked for a path that does not exist; the item gets the orphan reason
            // alone and no URLs.
            item.isOrphaned = true;
            item.suspiciousReasons = {GuardSentence::of(GuardPhraseKind::reasonAppExtensionOrphaned)};
        }
        item.rawMetadata = {
            {QStringLiteral("bundleID"), record.bundleIdentifier},
            {QStringLiteral("path"), path},
            {QStringLiteral("sdk"), record.sdk.value_or(QString())},
        };
        items.append(item);
    }
    return items;
}

} // namespace zelvix::persistence
