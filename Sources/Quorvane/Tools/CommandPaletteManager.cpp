/*
 * Builds the command palette's entries, each pairing its wording with a function that runs it and
 * returns a future. Entries that pass a request on use `handOn` and are finished at once. The DNS
 * and mail entries go through `runThenBeep`, whose future ends after the work and the beep.
 * `Services` supplies these effects and tells which of the two the machine can offer. The
 * callbacks are copied into the entries, so the list stays usable after `buildActions` has
 * returned.
 */
#include "CommandPaletteManager.h"

#include "shared/BackgroundWork.h"
#include "texts/LocalizedKey.h"
#include "maintenance/MaintenanceActions.h"
#include "network/NetworkDoctorService.h"
#include "texts/Text.h"
#include "WorkThreadPool.h"

#include <QApplication>
#include <QtConcurrent>

namespace zelvix {
namespace {

// Finished from the start, for entries with nothing to wait for.
QFuture<void> done()
{
    return QtFuture::makeReadyFuture();
}

/// An entry that only hands the request on: it is done as soon as it is handed.
std::function<QFuture<void>()> handOn(std::function<void()> request)
{
    // The request runs on the caller's thread, before the future is returned.
    return [request = std::move(request)] {
        request();
        return done();
    };
}

/// Runs `work` on the pool and beeps on the main thread once it has ended, whatever its
/// outcome.
QFuture<void> runThenBeep(std::function<void()> work, std::function<void()> beep)
{
    // Shared because `QPromise` can only be moved, while the continuation that finishes it has to
    // be copyable to fit in a `std::function`, and it outlives this call.
    auto ended = std::make_shared<QPromise<void>>();
    // Started before the future is handed out, so a caller sees it as running and not as yet to
    // begin.
    ended->start();
    QFuture<void> endedFuture = ended->future();
    auto working = QtConcurrent::run(&platform::workThreadPool(), [work = std::move(work)] {
        // Caught inside the job, so `working` carries no exception and ends like a normal run. An
        // empty `work` throws `std::bad_function_call` and is caught here too, which leaves just
        // the beep.
        try {
            work();
        } catch (...) {
            // The palette reports nothing: the outcome is ignored.
        }
    });
    // There is no model to tie the continuation to, so the application object, which lives on the
    // main thread, serves as its context.
    BackgroundWork::whenDone(working, QCoreApplication::instance(),
                             [ended, beep = std::move(beep)](QFuture<void>) {
                                 if (beep)
                                     beep();
                                 // Finished after the beep, so whoever waits for the future
                                 // resumes once the beep has been asked for.
                                 ended->finish();
                             });
    return endedFuture;
}

// Titles and subtitles are read in the interface language when the palette opens.
CommandPaletteAction action(const char* id, LocalizedKey title, LocalizedKey subtitle, const char* icon,
                            CommandPaletteCategory category, const QString& badge,
                            std::function<QFuture<void>()> execute)
{
    return CommandPaletteAction{QString::fromUtf8(id),   t(title), t(subtitle),
                                QString::fromUtf8(icon), category, badge,
                                std::move(execute)};
}

// Product and tool names, the same in every language.
QString fixedBadge(const char* badge)
{
    return QString::fromUtf8(badge);
}

// The callers pass 2 for cleanup up to 5 for tools. The number is text alone and does not choose
// the tab, so it has to change together with the `selectTab` beside it.
QString tabBadge(int number)
{
    return t("commandPaletteBadgeTab"_key, number);
}

} // namespace

CommandPaletteManager::Services CommandPaletteManager::Services::host()
{
    Services services;
    // The network doctor's DNS flush; whether it worked is not shown here.
    services.flushDNS = [] { NetworkDoctorService::system().flushDNS(); };
    // The temporary object is made anew for each run and lives until the vacuum returns, on the
    // pool thread where `runThenBeep` calls it.
    services.vacuumMail = [] { MaintenanceActions().vacuumMailDatabases(); };
    services.beep = [] { QApplication::beep(); };
    // Decides which entries are listed; the functions above are set either way.
    services.availability = HostAvailability::host();
    return services;
}

// The callbacks are called when an entry is executed, not here, so whatever they refer to has to
// live as long as the returned list. They must not be empty, since an empty one would throw when
// its entry runs; `beep` alone may be missing.
std::vector<CommandPaletteAction>
CommandPaletteManager::buildActions(SelectTab onSelectTab, std::function<void()> onRunSmartCare,
                                    std::function<void()> onPurgeRAM,
                                    std::function<void()> onOpenSystemReport, Services services)
{
    // Each entry gets its own copy of the callback and the tab, so none depends on this helper.
    auto selectTab = [onSelectTab](MenuBarView::Tab tab) {
        return handOn([onSelectTab, tab] { onSelectTab(tab); });
    };
    using Tab = MenuBarView::Tab;
    using C = CommandPaletteCategory;
    std::vector<CommandPaletteAction> actions;
    // Ten entries are added on every machine and two depend on the host, so 12 is the most and the
    // vector does not grow again.
    actions.reserve(12);
    actions.push_back(action("action.smartCare", "commandPaletteSmartCareTitle"_key,
                             "commandPaletteSmartCareSubtitle"_key, "sparkles", C::optimization,
                             fixedBadge("1-Click"), handOn(onRunSmartCare)));
    // Purges on the caller's thread and beeps when the callback returns; if that callback merely
    // starts the work, the beep comes before its end.
    actions.push_back(action("action.purgeRAM", "commandPalettePurgeRAMTitle"_key,
                             "commandPalettePurgeRAMSubtitle"_key, "memorychip", C::optimization,
                             fixedBadge("RAM"), [onPurgeRAM, beep = services.beep] {
                                 onPurgeRAM();
                                 if (beep)
                                     beep();
                                 return done();
                             }));
    // Without a resolver cache the entry is left out, not disabled: 11 entries remain, or 10 if
    // the mail databases are missing as well.
    if (services.availability.has(HostFacility::resolverCache))
        actions.push_back(
            action("action.flushDNS", "commandPaletteFlushDNSTitle"_key,
                   "commandPaletteFlushDNSSubtitle"_key, "bolt.badge.clock.fill", C::optimization,
                   fixedBadge("DNS"),
                   [flush = services.flushDNS, beep = services.beep] { return runThenBeep(flush, beep); }));
    if (services.availability.has(HostFacility::mailDatabases))
        actions.push_back(action(
            "action.vacuumMail", "commandPaletteVacuumMailTitle"_key,
            "commandPaletteVacuumMailSubtitle"_key, "envelope.fill", C::optimization,
            fixedBadge("Mail"),
            [vacuum = services.vacuumMail, beep = services.beep] { return runThenBeep(vacuum, beep); }));
    actions.push_back(action("action.exportReport", "commandPaletteReportTitle"_key,
                             "commandPaletteReportSubtitle"_key, "doc.text.magnifyingglass",
                             C::diagnostics, t("commandPaletteBadgeAudit"_key),
                             handOn(onOpenSystemReport)));
    actions.push_back(action("nav.cleanUP", "commandPaletteCleanupTitle"_key,
                             "commandPaletteCleanupSubtitle"_key, "sparkles", C::navigation,
                             tabBadge(2), selectTab(Tab::cleanup)));
    actions.push_back(action("nav.guard", "commandPaletteGuardTitle"_key,
                             "commandPaletteGuardSubtitle"_key, "shield.checkered", C::security,
                             tabBadge(3), selectTab(Tab::guardTab)));
    actions.push_back(action("nav.apps", "commandPaletteAppsTitle"_key,
                             "commandPaletteAppsSubtitle"_key, "square.stack.3d.up", C::navigation,
                             tabBadge(4), selectTab(Tab::apps)));
    actions.push_back(action("nav.tools", "commandPaletteToolsTitle"_key,
                             "commandPaletteToolsSubtitle"_key, "wrench.and.screwdriver",
                             C::navigation, tabBadge(5), selectTab(Tab::tools)));
    // This entry and the two below open the tools tab just as `nav.tools` does; they differ in id,
    // wording, icon, category and badge, and do not pick out the tool itself.
    actions.push_back(action("tool.shredder", "commandPaletteShredderTitle"_key,
                             "commandPaletteShredderSubtitle"_key, "flame.fill", C::security,
                             fixedBadge("Shredder"), selectTab(Tab::tools)));
    actions.push_back(action("tool.battery", "commandPaletteBatteryTitle"_key,
                             "commandPaletteBatterySubtitle"_key, "battery.100.bolt", C::diagnostics,
                             t("commandPaletteBadgeBattery"_key), selectTab(Tab::tools)));
    actions.push_back(action("tool.networkDoctor", "commandPaletteNetworkDoctorTitle"_key,
                             "commandPaletteNetworkDoctorSubtitle"_key,
                             "antenna.radiowaves.left.and.right", C::diagnostics, fixedBadge("Wi-Fi"),
                             selectTab(Tab::tools)));
    return actions;
}

} // namespace zelvix
