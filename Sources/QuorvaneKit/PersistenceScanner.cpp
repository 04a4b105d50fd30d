/*
 * Runs the location scanners and turns their results into the list a caller gets. A full scan
 * collects from every location in a fixed order, assigns content digests and then sorts for
 * display; a query for one file finds its catalogue place, runs the scanners for that place's form
 * and keeps the entries the file declares. The scans are const and work on local lists, so the
 * scanner's members are only read.
 */
#include "PersistenceScanner.h"

#include "PersistenceScanner_p.h"
#include "WorkThreadPool.h"

#include <QCollator>
#include <QDir>
#include <QRegularExpression>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace zelvix {

const PersistenceScanner& PersistenceScanner::shared()
{
    // Built on the first call; the language makes that initialisation happen once even when
    // several threads arrive together.
    static const PersistenceScanner scanner;
    return scanner;
}

// Delegates to the full constructor, whose default argument supplies the standard temporary
// places.
PersistenceScanner::PersistenceScanner()
    : PersistenceScanner(platform::HostPaths::real(), platform::ToolRunner::system(),
                         CodeSignValidator::shared())
{
}

PersistenceScanner::PersistenceScanner(platform::HostPaths hostPaths, platform::ToolRunner& runner,
                                       CodeSignValidator& codeSignValidator, TemporaryPlaces temporaryPlaces)
    : m_paths(std::move(hostPaths)), m_runner(runner), m_validator(codeSignValidator),
      m_temporaryPlaces(std::move(temporaryPlaces))
{
}

QFuture<QList<PersistenceScanItem>> PersistenceScanner::scanAll() const
{
    return QtConcurrent::run(&platform::workThreadPool(), [this] { return scanAllSynchronously(); });
}

QList<PersistenceScanItem> PersistenceScanner::scanAllSynchronously() const
{
    // Collection order has to survive until the sort, which uses it to break ties. Digests are
    // assigned before the items are returned, so trustKey can be used on them.
    QList<PersistenceScanItem> items = persistence::collectAll(*this);
    persistence::assignContentDigests(*this, items);
    persistence::sortForDisplay(items);
    return items;
}

QList<PersistenceScanItem> PersistenceScanner::entriesOf(const QString& path) const
{
    const std::optional<ResolvedStartupPlace> place = StartupCatalogue(m_paths).placeOf(path);
    if (!place)
        return {};
    QList<PersistenceScanItem> items;
    // The scanners work by form, not by file, so the whole form is read and then narrowed down. An
    // item without a configuration URL cannot be tied to the path and is dropped.
    for (const PersistenceScanItem& item : persistence::scanForm(*this, place->form)) {
        // Both sides are cleaned, so "/etc//cron.d/x" and "/etc/cron.d/x" count as the same file.
        if (item.configurationURL && QDir::cleanPath(item.configurationURL->path()) == QDir::cleanPath(path))
            items.append(item);
    }
    // Digests are computed only for the entries kept. The list stays in scan order, as it is not
    // sorted for display.
    persistence::assignContentDigests(*this, items);
    return items;
}

bool PersistenceScanner::isPositionalCronId(const QString& id)
{
    // Anchored at both ends, and a table name may not contain a slash: "/etc/crontab:12" and
    // "/etc/cron.d/backup:3" match, "/etc/cron.d/a/b:3" does not.
    static const QRegularExpression positional(QStringLiteral(
        "^(/etc/crontab|/etc/cron\\.d/[^/]+|/var/spool/cron/crontabs/[^/]+|/usr/lib/cron/tabs/[^/]+|"
        "/var/at/tabs/[^/]+):[0-9]+$"));
    return positional.match(id).hasMatch();
}

namespace persistence {

QList<PersistenceScanItem> collectAll(const PersistenceScanner& scanner)
{
    const platform::HostPaths& paths = scanner.hostPaths();
    // The order of the calls is visible to users: sortForDisplay is stable, so entries whose names
    // compare equal appear in the order they are appended here.
    QList<PersistenceScanItem> items;
    items += scanLaunchDirectory(scanner, paths.home(QStringLiteral("Library/LaunchAgents")),
                                 FindingCategory::userLaunchAgent);
    items += scanLaunchDirectory(scanner, QStringLiteral("/Library/LaunchAgents"),
                                 FindingCategory::systemLaunchAgent);
    items += scanLaunchDirectory(scanner, QStringLiteral("/Library/LaunchDaemons"),
                                 FindingCategory::systemLaunchDaemon);
    items += scanCronTabs(scanner);
    items += scanPeriodicScripts(scanner);
    items += scanShellStartupFiles(scanner);
    items += scanSystemExtensions(scanner);
    items += scanKernelExtensions(scanner);
    items += scanQuickLookPlugins(scanner);
    items += scanSpotlightImporters(scanner);
    items += scanStartupScripts(scanner);
    items += scanAuthorizationPlugins(scanner);
    items += scanDirectoryServicesPlugins(scanner);
    items += scanEventRules(scanner);
    items += scanLogInOutHooks(scanner);
    items += scanDockTilePlugins(scanner);
    items += scanDylibInserts(scanner);
    items += scanAppEmbeddedLoginItems(scanner);
    items += scanBTMBackgroundItems(scanner);
    items += scanPreferencePanes(scanner);
    items += scanScreenSavers(scanner);
    items += scanAudioHALPlugins(scanner);
    items += scanInternetPlugins(scanner);
    items += scanAppExtensions(scanner);
    // This system's own places, after the macOS ones.
    items += scanSystemdUnits(scanner);
    items += scanXdgAutostart(scanner);
    items += scanLinuxCronTables(scanner);
    items += scanCronFolders(scanner);
    items += scanProfileScripts(scanner);
    items += scanUdevRules(scanner);
    items += scanKernelModules(scanner);
    // The rest of the catalogue's rows.
    items += scanApplicationEntries(scanner);
    items += scanEnvironmentFiles(scanner);
    items += scanPamRules(scanner);
    items += scanAtJobs(scanner);
    items += scanCatalogueShellFiles(scanner);
    return items;
}

QList<PersistenceScanItem> scanForm(const PersistenceScanner& scanner, StartupParseForm form)
{
    // Several forms share scanners, so the result may hold entries of a neighbouring form too:
    // asking for udev rules also returns kernel modules. The caller has to filter by file, as
    // entriesOf does.
    switch (form) {
    case StartupParseForm::unitFiles: return scanSystemdUnits(scanner);
    case StartupParseForm::autostartEntries: return scanXdgAutostart(scanner);
    case StartupParseForm::applicationEntries: return scanApplicationEntries(scanner);
    case StartupParseForm::environmentAssignments: return scanEnvironmentFiles(scanner);
    case StartupParseForm::pamRules: return scanPamRules(scanner);
    case StartupParseForm::atJobs: return scanAtJobs(scanner);
    case StartupParseForm::systemCronTables:
    case StartupParseForm::userCronTables: return scanLinuxCronTables(scanner);
    case StartupParseForm::cronScripts: return scanCronFolders(scanner);
    case StartupParseForm::shellScripts:
    case StartupParseForm::fishScripts:
        return scanShellStartupFiles(scanner) + scanProfileScripts(scanner) + scanCatalogueShellFiles(scanner);
    case StartupParseForm::udevRules:
    case StartupParseForm::moduleLists:
    case StartupParseForm::modprobeConfiguration: return scanUdevRules(scanner) + scanKernelModules(scanner);
    // No scanner runs for this form, so entriesOf returns an empty list for such a place.
    case StartupParseForm::preloadList: return {};
    }
    return {};
}

void sortForDisplay(QList<PersistenceScanItem>& items)
{
    QCollator collator; // the process locale
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Suspicious entries come first whatever their names: a suspicious "zeta" precedes a plain
    // "Alfa". Within each group the Polish names decide, and "alfa" and "ALFA" tie, so the stable
    // sort leaves them in collection order.
    std::stable_sort(items.begin(), items.end(),
                     [&](const PersistenceScanItem& a, const PersistenceScanItem& b) {
                         // The groups are compared before the names, so that the comparison stays
                         // a consistent ordering, which std::stable_sort requires.
                         if (a.isSuspicious() != b.isSuspicious())
                             return a.isSuspicious();
                         return collator.compare(a.name.polish(), b.name.polish()) < 0;
                     });
}

} // namespace persistence

} // namespace zelvix
