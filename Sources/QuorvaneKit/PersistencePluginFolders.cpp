/*
 * Lists plug-in bundles from macOS Library folders, driven by constant rows that say where a kind
 * lies, which extensions count and how its items look. A shared walk collects the matching
 * bundles, and each scan turns them into items. For Quick Look and Spotlight a system tool also
 * reports registered bundles; its output is parsed into a set of paths and merged with the walked
 * ones, so that bundles lying elsewhere or already gone come up too. Internet plug-ins are judged
 * by signature, place and name, while the remaining kinds are listed without a verdict.
 */
#include "PersistenceScanner_p.h"

#include "GuardPhrase.h"
#include "SpacesAndTabs.h"

namespace zelvix::persistence {

namespace {

// One kind of plug-in folder: where it lies, which bundles count and how items are named.
struct PluginKind
{
    /// System-wide folder first; the second (when set) lies in the home folder.
    QString systemFolder;
    // Relative to the home folder, which walk() puts in front. Empty means the kind has no home
    // folder to visit.
    QString homeFolder;
    // Written in lower case and without the dot, because they are compared with the lower-cased
    // extension: "prefpane" also finds "Clock.prefPane".
    QStringList extensions;
    FindingCategory category;
    // The phrase takes one argument, the bundle's name.
    GuardPhraseKind nameKind;
    bool runAtLoad;
};

// The two kinds whose registered bundles a system tool also reports.
struct RegisteredKind
{
    PluginKind kind;
    // Metadata key under which the item stores the bundle path.
    QString metadataKey;
    // Given to an untrusted bundle found in one of the kind's own folders.
    GuardSentence untrustedReason;
    // Given to an untrusted bundle that only the tool reported, so it lies outside the walked
    // folders or was not listed there.
    GuardSentence registeredUntrustedReason;
    // Given when the tool reports a path at which nothing exists.
    GuardSentence orphanedReason;
    // Name of the reporting tool, stored with the items that came from its output alone.
    QString source;
};

// Values are matched to fields by position, so a change in the order of either struct must be
// carried into these rows. The three reasons share one type, and swapping them would still
// compile.
const RegisteredKind kQuickLook = {
    {QStringLiteral("/Library/QuickLook"),
     QStringLiteral("Library/QuickLook"),
     {QStringLiteral("qlgenerator")},
     FindingCategory::quicklookPlugin,
     GuardPhraseKind::nameQuickLookPlugin,
     false},
    QStringLiteral("pluginPath"),
    GuardSentence::of(GuardPhraseKind::reasonQuickLookUntrusted),
    GuardSentence::of(GuardPhraseKind::reasonQuickLookForeign),
    GuardSentence::of(GuardPhraseKind::reasonQuickLookOrphaned),
    QStringLiteral("qlmanage"),
};

const RegisteredKind kSpotlight = {
    {QStringLiteral("/Library/Spotlight"),
     QStringLiteral("Library/Spotlight"),
     {QStringLiteral("mdimporter")},
     FindingCategory::spotlightImporter,
     GuardPhraseKind::nameSpotlightImporter,
     false},
    QStringLiteral("importerPath"),
    GuardSentence::of(GuardPhraseKind::reasonSpotlightUntrusted),
    GuardSentence::of(GuardPhraseKind::reasonSpotlightForeign),
    GuardSentence::of(GuardPhraseKind::reasonSpotlightOrphaned),
    QStringLiteral("mdimport"),
};

// The one kind here with two extensions; a bundle with either counts.
const PluginKind kInternetPlugins = {QStringLiteral("/Library/Internet Plug-Ins"),
                                     QStringLiteral("Library/Internet Plug-Ins"),
                                     {QStringLiteral("plugin"), QStringLiteral("webplugin")},
                                     FindingCategory::internetPlugin,
                                     GuardPhraseKind::nameInternetPlugin,
                                     true};
const PluginKind kDockTiles = {QStringLiteral("/Library/DockTiles"), QStringLiteral("Library/DockTiles"),
                               {QStringLiteral("docktileplugin")},   FindingCategory::dockTilePlugin,
                               GuardPhraseKind::nameDockTilePlugin,  false};
const PluginKind kPreferencePanes = {QStringLiteral("/Library/PreferencePanes"),
                                     QStringLiteral("Library/PreferencePanes"),
                                     {QStringLiteral("prefpane")},
                                     FindingCategory::preferencePane,
                                     GuardPhraseKind::namePreferencePane,
                                     false};
const PluginKind kScreenSavers = {QStringLiteral("/Library/Screen Savers"),
                                  QStringLiteral("Library/Screen Savers"),
                                  {QStringLiteral("saver")},
                                  FindingCategory::screenSaver,
                                  GuardPhraseKind::nameScreenSaver,
                                  false};
// The empty home folder makes walk() visit the system folder alone.
const PluginKind kAudioHAL = {QStringLiteral("/Library/Audio/Plug-Ins/HAL"),
                              QString(),
                              {QStringLiteral("driver")},
                              FindingCategory::audioPlugin,
                              GuardPhraseKind::nameAudioDriver,
                              true};

// The kind's bundles in walking order: the system folder, then the home one.
std::vector<ListedEntry> walk(const PersistenceScanner& scanner, const PluginKind& kind)
{
    QStringList folders = {kind.systemFolder};
    if (!kind.homeFolder.isEmpty())
        folders.append(scanner.hostPaths().home(kind.homeFolder));
    std::vector<ListedEntry> bundles;
    for (const QString& folder : folders) {
        // A folder that is missing or cannot be listed is skipped, and the other one is still
        // walked.
        const auto listing = listFolder(scanner.hostPaths(), folder, HiddenEntries::skipped);
        if (!listing)
            continue;
        for (const ListedEntry& entry : *listing) {
            if (kind.extensions.contains(lowerExtension(entry.name)))
                bundles.push_back(entry);
        }
    }
    return bundles;
}

// An item of a kind that keeps the extension in its name and points both URLs at the bundle.
PersistenceScanItem bundleItem(const PluginKind& kind, const QString& path)
{
    const QString name = lastComponent(path);
    PersistenceScanItem item;
    // The path is the identity, so the same bundle must not be added twice; scanRegisteredKind
    // sees to that with its set of seen paths.
    item.id = path;
    item.name = GuardSentence::of(kind.nameKind, {name});
    item.category = kind.category;
    item.configurationURL = item.executableURL = fileUrl(path);
    item.label = name;
    item.runAtLoad = kind.runAtLoad;
    return item;
}

// Merges two sources: bundles found by walking come first, then the registered paths not met on
// the way. The two groups get different reasons, so an item shows whether the bundle was found in
// its usual folder or just known to the tool.
QList<PersistenceScanItem> scanRegisteredKind(const PersistenceScanner& scanner,
                                              const RegisteredKind& registered,
                                              const QSet<QString>& registeredPaths)
{
    QSet<QString> seen;
    QList<PersistenceScanItem> items;
    for (const ListedEntry& bundle : walk(scanner, registered.kind)) {
        // Recorded before the tool's paths are looked at, so a bundle that is both present and
        // registered gives one item. Paths are compared as exact text.
        seen.insert(bundle.path);
        PersistenceScanItem item = bundleItem(registered.kind, bundle.path);
        if (!isTrusted(scanner, bundle.path))
            item.suspiciousReasons = {registered.untrustedReason};
        item.rawMetadata = {{registered.metadataKey, bundle.path}};
        items.append(item);
    }
    // A QSet has no fixed order, so the items of this second group may come in a different order
    // from run to run.
    for (const QString& path : registeredPaths) {
        // Bundles under /System/Library belong to macOS itself and would only fill the list.
        if (seen.contains(path) || path.startsWith(QLatin1String("/System/Library/")))
            continue;
        seen.insert(path);
        PersistenceScanItem item = bundleItem(registered.kind, path);
        // Existence is settled first: a missing bundle is marked orphaned and gets that reason
        // alone, as there is nothing left to judge.
        if (exists(scanner.hostPaths(), path)) {
            if (!isTrusted(scanner, path))
                item.suspiciousReasons = {registered.registeredUntrustedReason};
        } else {
            item.isOrphaned = true;
            item.suspiciousReasons = {registered.orphanedReason};
        }
        item.rawMetadata = {{registered.metadataKey, path}, {QStringLiteral("source"), registered.source}};
        items.append(item);
    }
    return items;
}

// Preference panes, screen savers and audio drivers: named without the extension, the
// executable from the bundle's program folder, never judged.
QList<PersistenceScanItem> scanUncheckedBundles(const PersistenceScanner& scanner, const PluginKind& kind)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& bundle : walk(scanner, kind)) {
        const QString name = baseName(bundle.path);
        PersistenceScanItem item;
        item.id = bundle.path;
        item.name = GuardSentence::of(kind.nameKind, {name});
        item.category = kind.category;
        item.configurationURL = fileUrl(bundle.path);
        // Unlike bundleItem, which points both URLs at the bundle, this one leads to the program
        // inside it.
        item.executableURL = fileUrl(firstExecutableOf(scanner.hostPaths(), bundle.path));
        item.label = name;
        item.runAtLoad = kind.runAtLoad;
        item.rawMetadata = {{QStringLiteral("path"), bundle.path}};
        items.append(item);
    }
    return items;
}

} // namespace

// Takes the path between " -> " and the next "(". From "public.text ->
// /Library/QuickLook/Text.qlgenerator (12)" comes "/Library/QuickLook/Text.qlgenerator". A
// generator listed for several types is returned once, since the result is a set.
QSet<QString> parseQlmanagePlugins(const QString& output)
{
    QSet<QString> paths;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const qsizetype arrow = line.indexOf(QLatin1String(" -> "));
        if (arrow < 0)
            continue;
        // The arrow with its two spaces is 4 characters long. Searching for the parenthesis from
        // here on ignores one that stands before the arrow.
        const qsizetype start = arrow + 4;
        const qsizetype parenthesis = line.indexOf(QLatin1Char('('), start);
        if (parenthesis < 0)
            continue;
        const QString candidate = platform::SpacesAndTabs::trimmed(line.mid(start, parenthesis - start));
        // Drops lines that have an arrow and a parenthesis but do not name a generator bundle.
        if (candidate.endsWith(QLatin1String(".qlgenerator")))
            paths.insert(candidate);
    }
    return paths;
}

// Expects one quoted path per line, as in a printed array: the line "/Library/Spotlight/My
// Notes.mdimporter", with its quotes and final comma gives the bare path. Header and bracket lines
// do not begin with a quote and fall out.
QSet<QString> parseMdimportImporters(const QString& output)
{
    QSet<QString> paths;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(QLatin1Char('"')) || !trimmed.contains(QLatin1String(".mdimporter")))
            continue;
        // Stripped from both ends only, so a space within the path stays.
        auto isEdge = [](QChar c) { return c == u'"' || c == u',' || c == u' '; };
        qsizetype begin = 0;
        // One past the last character kept, which is why the second loop looks at end - 1. Testing
        // begin against end keeps both loops within the text.
        qsizetype end = trimmed.size();
        while (begin < end && isEdge(trimmed.at(begin)))
            ++begin;
        while (end > begin && isEdge(trimmed.at(end - 1)))
            --end;
        if (end > begin)
            paths.insert(trimmed.mid(begin, end - begin));
    }
    return paths;
}

// When the tool gives no output the set is empty, and the scan then rests on the folders alone.
QSet<QString> runQlmanagePlugins(const PersistenceScanner& scanner)
{
    const auto output =
        toolOutput(scanner, kQuickLookTool, {QStringLiteral("-m"), QStringLiteral("plugins")});
    return output ? parseQlmanagePlugins(*output) : QSet<QString>();
}

// As with Quick Look, a tool without output means an empty set, not a failed scan.
QSet<QString> runMdimportImporters(const PersistenceScanner& scanner)
{
    const auto output = toolOutput(scanner, kSpotlightImportTool, {QStringLiteral("-L")});
    return output ? parseMdimportImporters(*output) : QSet<QString>();
}

QList<PersistenceScanItem> scanQuickLookPlugins(const PersistenceScanner& scanner)
{
    return scanRegisteredKind(scanner, kQuickLook, runQlmanagePlugins(scanner));
}

QList<PersistenceScanItem> scanSpotlightImporters(const PersistenceScanner& scanner)
{
    return scanRegisteredKind(scanner, kSpotlight, runMdimportImporters(scanner));
}

QList<PersistenceScanItem> scanInternetPlugins(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& bundle : walk(scanner, kInternetPlugins)) {
        // Taken once for each bundle and used for the status, the reason and the signer, so the
        // three agree.
        const CodeSigningReport verdict = verdictOf(scanner, bundle.path);
        PersistenceScanItem item = bundleItem(kInternetPlugins, bundle.path);
        // The signature status is shown in the arguments field; a plug-in bundle has no command
        // line of its own to put there.
        item.arguments = {CodeSignStatuses::displayName(verdict.status)};
        if (!CodeSignStatuses::isTrusted(verdict.status))
            item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonInternetPluginUntrusted));
        // Home folders on macOS lie under /Users, which tells a copy in a home folder from one in
        // the shared /Library. The reasons add up: an untrusted bundle in a home folder gets two.
        if (bundle.path.contains(QLatin1String("/Users/")))
            item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonInternetPluginInHome));
        // Any part of the lower-cased name may match, so "JavaApplet.plugin" is caught by "java".
        if (containsAny(bundle.name.toLower(), {"flash", "java", "silverlight"}))
            item.suspiciousReasons.append(GuardSentence::of(GuardPhraseKind::reasonInternetPluginOutdated));
        // A fixed word takes the signer's place when the verdict carries no name, so the key is
        // present in each item.
        item.rawMetadata = {
            {QStringLiteral("pluginPath"), bundle.path},
            {QStringLiteral("signer"), verdict.signerName.value_or(QStringLiteral("Nieznany"))}};
        items.append(item);
    }
    return items;
}

// Uses bundleItem for the common fields and adds just the path; neither trust nor signature is
// looked at.
QList<PersistenceScanItem> scanDockTilePlugins(const PersistenceScanner& scanner)
{
    QList<PersistenceScanItem> items;
    for (const ListedEntry& bundle : walk(scanner, kDockTiles)) {
        PersistenceScanItem item = bundleItem(kDockTiles, bundle.path);
        item.rawMetadata = {{QStringLiteral("dockTile"), bundle.path}};
        items.append(item);
    }
    return items;
}

QList<PersistenceScanItem> scanPreferencePanes(const PersistenceScanner& scanner)
{
    return scanUncheckedBundles(scanner, kPreferencePanes);
}

QList<PersistenceScanItem> scanScreenSavers(const PersistenceScanner& scanner)
{
    return scanUncheckedBundles(scanner, kScreenSavers);
}

// Shares the unchecked path with panes and screen savers, but its row has no home folder and marks
// the drivers as run at load.
QList<PersistenceScanItem> scanAudioHALPlugins(const PersistenceScanner& scanner)
{
    return scanUncheckedBundles(scanner, kAudioHAL);
}

} // namespace zelvix::persistence
