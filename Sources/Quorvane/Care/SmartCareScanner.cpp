/*
 * Runs the smart scan and the care run as chains of pool work whose results come back through
 * callbacks tied to the scanner. A scan starts three pillars side by side, gathers their results
 * in nested callbacks and writes them to the members in one go, with the state turning ready only
 * after the figures. That state is what lets a care run begin, and the run works on copies of the
 * scan's plan and lists, one step after another, carrying its totals along as arguments. Work that
 * throws is replaced by a fallback value, so neither chain stops half way.
 */
#include "SmartCareScanner.h"

#include "shared/BackgroundWork.h"
#include "SmartCarePillars.h"
#include "SmartCareRun.h"
#include "texts/Text.h"

#include <optional>

namespace zelvix {
namespace {

// Holds the services meant for the shared scanner until it is built. An empty optional means that
// none were given and the host's are used.
std::optional<SmartCareServices>& pendingSharedServices()
{
    static std::optional<SmartCareServices> services;
    return services;
}

// Reads a finished future and gives `fallback` if the work threw, since `result()` rethrows the
// stored exception here. It blocks on an unfinished future, so the callers in this code use it
// only inside `whenDone` callbacks.
template <typename T> T resultOr(const QFuture<T>& future, T fallback)
{
    try {
        return future.result();
    } catch (...) {
        return fallback;
    }
}

} // namespace

/// One step of a run: the text shown while it works and the work, which returns the bytes
/// it freed and the applications it closed.
struct SmartCareScanner::Step
{
    LocalizedKey text;
    std::function<std::pair<std::int64_t, int>()> work;
};

SmartCareScanner& SmartCareScanner::shared()
{
    // Built once, on the first call. Services handed over after that no longer reach this scanner,
    // because the pending value is read only here.
    static SmartCareScanner scanner(pendingSharedServices().value_or(SmartCareServices::host()));
    return scanner;
}

void SmartCareScanner::useSharedServices(SmartCareServices services)
{
    pendingSharedServices() = std::move(services);
}

SmartCareScanner::SmartCareScanner(SmartCareServices services, QObject* parent)
    : QObject(parent), m_services(std::make_shared<const SmartCareServices>(std::move(services)))
{
}

void SmartCareScanner::setState(SmartCareState state)
{
    // An equal state is dropped without a signal, so listeners hear about real changes only.
    if (m_state == state)
        return;
    m_state = std::move(state);
    emit stateChanged();
}

void SmartCareScanner::startSmartScan()
{
    using Kind = SmartCareState::Kind;
    // A finished run leaves the state at `completed`, which this guard turns away as well:
    // `reset()` has to come before the next scan.
    if (m_state.kind != Kind::idle && m_state.kind != Kind::ready)
        return;
    // Set before the work is started, so a second call made while the pillars run is stopped by
    // the guard above.
    setState(SmartCareState::scanning(0.1, 0.1, 0.1));

    // The pool tasks hold this shared pointer and not `this`, so the services outlive the scanner
    // if it is destroyed while a pillar is still working.
    const auto services = m_services;
    const QFuture<SmartCarePillars::Cleanup> cleanup =
        BackgroundWork::run([services] { return SmartCarePillars::cleanup(*services); });
    const QFuture<qint64> protection =
        BackgroundWork::run([services] { return SmartCarePillars::protection(*services); });
    const QFuture<SmartCarePillars::Performance> performance =
        BackgroundWork::run([services] { return SmartCarePillars::performance(*services); });

    // All three futures are already started here, so nesting the waits does not put the pillars in
    // sequence. If protection ends first, its callback is simply attached later to a finished
    // future, and the innermost body runs once the slowest pillar is done.
    BackgroundWork::whenDone(
        cleanup, this, [this, protection, performance](QFuture<SmartCarePillars::Cleanup> c) {
            BackgroundWork::whenDone(protection, this, [this, c, performance](QFuture<qint64> p) {
                BackgroundWork::whenDone(
                    performance, this, [this, c, p](QFuture<SmartCarePillars::Performance> f) {
                        // Each pillar falls back on its own: a failed protection scan reports 0
                        // threats, while the cleanup and performance figures are still published.
                        SmartCarePillars::Cleanup clean = resultOr(c, SmartCarePillars::Cleanup{});
                        const qint64 threats = resultOr(p, qint64(0));
                        SmartCarePillars::Performance perf = resultOr(
                            f,
                            SmartCarePillars::Performance{0, SmartCarePillars::fallbackReclaimableBytes, {}});

                        SmartCareScanDetails details;
                        details.userCachesBytes = clean.caches;
                        details.userLogsBytes = clean.logs;
                        details.crashReportsBytes = clean.crash.bytes;
                        details.crashReportsCount = clean.crash.count;
                        details.trashBytes = clean.trash;
                        details.brokenDownloadsBytes = clean.broken;
                        // The total is summed over the applications found, so caches of 300 and
                        // 200 bytes give 500. An empty list leaves it at its initial value.
                        for (const MessengerAppCache& app : clean.messengers)
                            details.messengersBytes += app.totalBytes;
                        details.messengersCount = qint64(clean.messengers.size());
                        details.messengersApps = clean.messengers;
                        details.hungAppsCount = perf.hung;
                        details.reclaimableMemoryBytes = perf.ram;
                        details.threatsCount = threats;

                        // One burst: nothing is drawn between these assignments.
                        m_details = std::move(details);
                        // The plan and the list of applications are in place before
                        // `detailsChanged`, so a slot reading them gets the same scan as the
                        // details.
                        m_plan = std::move(clean.plan);
                        m_unresponsive = std::move(perf.unresponsive);
                        emit detailsChanged();
                        m_cleanupWastedBytes = clean.total;
                        emit cleanupWastedBytesChanged();
                        m_threatsCount = threats;
                        emit threatsCountChanged();
                        m_hungAppsCount = perf.hung;
                        emit hungAppsCountChanged();
                        m_reclaimableMemoryBytes = perf.ram;
                        emit reclaimableMemoryBytesChanged();
                        // Comes after all the figures, because a listener may call `runFullCare()`
                        // as soon as it sees `ready`, and that reads the plan, the details and the
                        // list set above.
                        setState(SmartCareState::ready());
                        emit scanPublished();
                    });
            });
        });
}

void SmartCareScanner::reset()
{
    // The state goes first, so slots of `stateChanged` still read the old figures; the signals
    // that follow announce the cleared ones.
    setState(SmartCareState::idle());
    m_cleanupWastedBytes = 0;
    emit cleanupWastedBytesChanged();
    m_threatsCount = 0;
    emit threatsCountChanged();
    m_hungAppsCount = 0;
    emit hungAppsCountChanged();
    m_reclaimableMemoryBytes = 0;
    emit reclaimableMemoryBytesChanged();
    m_details = {};
    m_plan = {};
    m_unresponsive.clear();
    emit detailsChanged();
}

void SmartCareScanner::runFullCare()
{
    if (m_state.kind != SmartCareState::Kind::ready)
        return;
    const auto services = m_services;
    auto steps = std::make_shared<std::vector<Step>>();
    // The steps share one frozen copy of the plan. A `reset()` during the run clears `m_plan` but
    // leaves what the steps work on unchanged.
    const auto plan = std::make_shared<const SmartCarePlan>(m_plan);
    steps->push_back({"smartCareStepCleanup"_key,
                      [services, plan] { return std::pair(SmartCareRun::cleanCaches(*services, *plan), 0); }});
    steps->push_back({"smartCareStepCrashReports"_key, [services, plan] {
                          return std::pair(SmartCareRun::cleanCrashReports(*services, *plan), 0);
                      }});
    // Without messenger caches the step is left out altogether, so its text is not shown and the
    // run has four steps instead of five.
    if (!m_details.messengersApps.empty()) {
        steps->push_back({"smartCareStepMessengers"_key, [services, apps = m_details.messengersApps] {
                              return std::pair(SmartCareRun::cleanMessengers(*services, apps), 0);
                          }});
    }
    steps->push_back({"smartCareStepTrash"_key,
                      [services, plan] { return std::pair(SmartCareRun::emptyTrash(*services, *plan), 0); }});
    steps->push_back({"smartCareStepPerf"_key, [services, named = m_unresponsive] {
                          const SmartCareRun::Timing timing{runProbeTimeout, quitGrace, forceGrace};
                          // Closing is a statement of its own so that it has ended, grace periods
                          // included, before `tuneUp` starts.
                          const int closed = SmartCareRun::closeUnresponsive(*services, named, timing);
                          return std::pair(SmartCareRun::tuneUp(*services), closed);
                      }});
    runStep(std::move(steps), 0, 0, 0);
}

// Starts one step and returns; the step's callback calls this again with the next index and the
// new totals. With totals of 300 bytes and 0 closed, a step returning 50 and 2 leads to a call
// with 350 and 2. A step that threw adds 0 to both, and the next one still runs.
void SmartCareScanner::runStep(std::shared_ptr<std::vector<Step>> steps, std::size_t index,
                               std::int64_t freed, int closed)
{
    if (index == steps->size()) {
        setState(SmartCareState::completed(freed, closed, int(m_threatsCount)));
        return;
    }
    const Step& step = (*steps)[index];
    // The step's text is up before its work starts.
    setState(SmartCareState::executing(t(step.text)));
    // The captured `steps` pointer keeps the list alive between callbacks, as nothing else holds
    // it once `runFullCare()` has returned.
    BackgroundWork::whenDone(BackgroundWork::run(step.work), this,
                             [this, steps, index, freed, closed](QFuture<std::pair<std::int64_t, int>> done) {
                                 const auto [bytes, apps] =
                                     resultOr(done, std::pair<std::int64_t, int>(0, 0));
                                 runStep(steps, index + 1, freed + bytes, closed + apps);
                             });
}

} // namespace zelvix
