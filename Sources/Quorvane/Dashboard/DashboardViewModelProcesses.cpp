/*
 * Acts on processes picked from the dashboard: quit, kill, pause, renice, restart, and clearing
 * the hung list. Actions given a row test canTerminate() first. The quit paths use the application
 * list when the row matches a regular application, and a signal to the pid otherwise. Memory
 * purges and the background scan come back through BackgroundWork::whenDone, while a restart polls
 * through the clock. The paused, hung, ignored and restarting pids are sets shared by these
 * methods and by the responsiveness check, so a change to one must be followed by its changed
 * signal.
 */
#include "shared/BackgroundWork.h"
#include "dashboard/DashboardRules.h"
#include "DashboardViewModel.h"
#include "monitoring/SmartProcessGuardian.h"
#include "texts/Text.h"

#include <QtCore/qfuture.h>

#include <csignal>

namespace zelvix {

// The process actions.

using platform::ProcessSignaller;
using platform::RunningApplication;

// Two sources count: the sample's own flag and the pids stopped from here. A row copied before the
// pause still carries isPaused false, and the set answers for it.
bool DashboardViewModel::isPaused(const ProcessInfoEntry& row) const
{
    return row.isPaused || m_pausedProcessIDs.contains(row.id);
}

// An empty result is an ordinary answer. The quit methods then fall back to a signal, while
// restartApplication() gives up.
std::optional<RunningApplication> DashboardViewModel::regularApplicationFor(const ProcessInfoEntry& row) const
{
    auto app = m_env.applications->application(row.id);
    // The same pid under another start time is another process: not the row's application.
    if (!app || app->activationPolicy != platform::ActivationPolicy::regular || app->startTime != row.startTime)
        return std::nullopt;
    return app;
}

// The start time and name go along because the system can reuse a pid. The full Outcome is
// returned since callers differ: quitUnresponsiveProcess() accepts gone as well as sent, the
// others only sent.
ProcessSignaller::Outcome DashboardViewModel::signal(const ProcessInfoEntry& row, int signal) const
{
    return m_env.signaller->send(row.id, row.startTime, row.name, signal);
}

bool DashboardViewModel::setNice(const ProcessInfoEntry& row, int nice) const
{
    return m_env.priority->setNice(row.id, row.startTime, row.name, nice);
}

// With rowsToo false only the pid leaves the id set, and the row stays in m_unresponsiveProcesses.
// The signals go out even if the pid was not there.
void DashboardViewModel::removeUnresponsive(qint32 id, bool rowsToo)
{
    m_unresponsiveProcessIDs.remove(id);
    emit unresponsiveProcessIDsChanged();
    if (rowsToo) {
        std::erase_if(m_unresponsiveProcesses, [id](const ProcessInfoEntry& row) { return row.id == id; });
        emit unresponsiveProcessesChanged();
    }
}

void DashboardViewModel::quitApplication(const ProcessInfoEntry& row)
{
    if (!row.canTerminate())
        return;
    // A paused process in a stale hung list is asked to quit, never killed as hung.
    if (m_unresponsiveProcessIDs.contains(row.id) && !isPaused(row)) {
        // A hung process may never get round to handling a polite request, so it goes to the
        // forced path. That path sets its own message and refreshes, hence the return.
        forceQuitApplication(row);
        return;
    }
    // On the signal path success means that SIGTERM was sent, not that the process has exited: it
    // may catch the signal, ask about unsaved work or ignore it.
    bool success = false;
    if (const auto app = regularApplicationFor(row))
        success = m_env.applications->terminate(*app);
    else
        success = signal(row, SIGTERM) == ProcessSignaller::Outcome::sent;
    setMessage(t(success ? "resultAppQuit"_key : "resultAppQuitFailed"_key, row.name), !success);
    refresh();
}

// The forced counterpart of quitApplication(). SIGKILL cannot be caught, so the process gets no
// chance to save anything.
void DashboardViewModel::forceQuitApplication(const ProcessInfoEntry& row)
{
    if (!row.canTerminate())
        return;
    bool success = false;
    if (const auto app = regularApplicationFor(row))
        success = m_env.applications->forceTerminate(*app);
    else
        success = signal(row, SIGKILL) == ProcessSignaller::Outcome::sent;
    setMessage(t(success ? "resultAppQuit"_key : "resultAppQuitFailed"_key, row.name), !success);
    // Runs after a failed kill too. A process that is still hung comes back with a later
    // responsiveness check.
    removeUnresponsive(row.id, false);
    refresh();
}

// Takes a pid instead of a row, so it first has to find a row that supplies the start time and
// name for the signal.
void DashboardViewModel::quitUnresponsiveProcess(qint32 id)
{
    std::optional<ProcessInfoEntry> row;
    // Kept in a local because topProcesses() returns a copy and the loop below takes its address.
    const std::vector<ProcessInfoEntry> top = topProcesses();
    // The hung list is searched first, so its row wins when the pid is in both lists.
    for (const std::vector<ProcessInfoEntry>* list : {&std::as_const(m_unresponsiveProcesses), &top}) {
        const auto found = std::find_if(list->begin(), list->end(), [id](const auto& r) { return r.id == id; });
        if (found != list->end()) {
            row = *found;
            break;
        }
    }
    // Without a row there is no start time to check the pid against, so nothing is
    // signalled; the notification's own answer has already ended the process it named.
    // A paused process is not hung and is not killed as one.
    if (!row || isPaused(*row)) {
        removeUnresponsive(id, true);
        refresh();
        return;
    }
    // Stays false for a row that may not be terminated, which then gets the failure message.
    bool success = false;
    if (row->canTerminate()) {
        // A process that is already gone counts as ended.
        const auto ended = [](ProcessSignaller::Outcome outcome) {
            return outcome == ProcessSignaller::Outcome::sent || outcome == ProcessSignaller::Outcome::gone;
        };
        // The signal is a second try after forceTerminate() fails. If the application exits in
        // between, the signal answers gone, ended() is true and the quit is reported as a success.
        if (const auto app = regularApplicationFor(*row))
            success = m_env.applications->forceTerminate(*app) || ended(signal(*row, SIGKILL));
        else
            success = ended(signal(*row, SIGKILL));
    }
    // The sound hook may be unset, so it is tested before the call.
    if (m_env.playPoofSound)
        m_env.playPoofSound();
    removeUnresponsive(id, true);
    setMessage(t(success ? "resultAppQuit"_key : "resultAppQuitFailed"_key, row->name), !success);
    refresh();
}

// The ignored set is read by checkResponsiveness(), so the pid is not listed again for as long as
// it stays in there.
void DashboardViewModel::ignoreUnresponsiveProcess(qint32 id)
{
    m_ignoredUnresponsivePIDs.insert(id);
    emit ignoredUnresponsivePIDsChanged();
    removeUnresponsive(id, true);
}

void DashboardViewModel::ignoreUnresponsiveProcesses()
{
    // Has to come before the hung set is emptied below. With 5 already ignored and 7 and 9 hung,
    // the union is 5, 7 and 9.
    setIgnoredUnresponsivePIDs(m_ignoredUnresponsivePIDs | m_unresponsiveProcessIDs);
    setUnresponsive({}, {});
}

void DashboardViewModel::quitAllUnresponsive()
{
    // A copy, because the fallback may add rows that are not in the member. The fallback serves
    // hung pids that have no row of their own but do appear in the top list.
    std::vector<ProcessInfoEntry> targets = m_unresponsiveProcesses;
    if (targets.empty()) {
        for (const ProcessInfoEntry& row : topProcesses()) {
            if (m_unresponsiveProcessIDs.contains(row.id))
                targets.push_back(row);
        }
    }
    if (targets.empty())
        return;
    // Counts the processes that were ended, not the targets. Of three targets, one paused and two
    // killed, the message says 2.
    int quit = 0;
    for (const ProcessInfoEntry& target : targets) {
        // Pid 1 is init, and kill() takes 0 and negative numbers as process groups, so none of
        // these may reach the signaller.
        if (target.id <= 1 || DashboardRules::isSystemCritical(target))
            continue;
        bool success = false;
        if (target.canTerminate() && !isPaused(target)) {
            if (const auto app = regularApplicationFor(target))
                success = m_env.applications->forceTerminate(*app);
            else
                success = signal(target, SIGKILL) == ProcessSignaller::Outcome::sent;
        }
        if (success)
            ++quit;
        // Removed directly and not through removeUnresponsive(), so that the signals go out once
        // after the loop instead of once per target.
        m_unresponsiveProcessIDs.remove(target.id);
    }
    emit unresponsiveProcessIDsChanged();
    m_unresponsiveProcesses.clear();
    emit unresponsiveProcessesChanged();
    if (m_env.playPoofSound)
        m_env.playPoofSound();
    setMessage(t("resultAllUnresponsiveQuit"_key, quit), false);
    refresh();
}

// Stops with SIGSTOP, which a process cannot catch or ignore, and continues with SIGCONT. The
// paused set changes only after the signal was sent, so a failure leaves the row's state as it
// was.
void DashboardViewModel::togglePauseProcess(const ProcessInfoEntry& row)
{
    if (!row.canTerminate())
        return;
    if (isPaused(row)) {
        if (signal(row, SIGCONT) == ProcessSignaller::Outcome::sent) {
            // Does nothing when the process was stopped from elsewhere: the row's own flag brought
            // it here and its pid was never in the set.
            m_pausedProcessIDs.remove(row.id);
            emit pausedProcessIDsChanged();
            setMessage(t("resultProcessResumed"_key, row.name), false);
        } else {
            setMessage(t("resultProcessResumeFailed"_key, row.name), true);
        }
    } else if (signal(row, SIGSTOP) == ProcessSignaller::Outcome::sent) {
        // Recorded at once, so that isPaused() is right for older rows and the responsiveness
        // check does not take the stopped process for a hung one.
        m_pausedProcessIDs.insert(row.id);
        emit pausedProcessIDsChanged();
        setMessage(t("resultProcessPaused"_key, row.name), false);
    } else {
        setMessage(t("resultProcessPauseFailed"_key, row.name), true);
    }
    resample();
}

// The direction comes from the row's sampled flag: an efficient row goes back to nice 0, another
// one gets efficiencyNice. Linux may refuse to lower a nice value without extra rights, so
// switching off can fail where switching on worked.
void DashboardViewModel::toggleEfficiencyModeProcess(const ProcessInfoEntry& row)
{
    if (!row.canTerminate())
        return;
    const bool wasEfficient = row.isEfficiencyMode;
    if (!setNice(row, wasEfficient ? 0 : efficiencyNice))
        setMessage(t("resultProcessEfficiencyFailed"_key, row.name), true);
    else
        setMessage(t(wasEfficient ? "resultProcessEfficiencyDisabled"_key
                                  : "resultProcessEfficiencyEnabled"_key,
                     row.name),
                   false);
    resample();
}

void DashboardViewModel::rejuvenateProcess(const ProcessInfoEntry& row)
{
    if (!row.canTerminate())
        return;
    const bool lowered = setNice(row, efficiencyNice);
    // The purge starts even if the nice value could not be set; lowered carries that result to the
    // message. The name is copied because the row is only a reference and may be gone by then.
    BackgroundWork::whenDone(m_env.optimizeMemory(), this, [this, lowered, name = row.name](QFuture<MemoryOptimizationResult> purge) {
        bool purged = false;
        // waitForFinished() rethrows an exception stored in the future, but returns normally for a
        // cancelled one, so isCanceled() is asked as well.
        try {
            purge.waitForFinished();
            purged = !purge.isCanceled();
        } catch (...) {
        }
        refresh();
        // Either step failing is reported: the process was not rejuvenated.
        if (lowered && purged)
            setMessage(t("resultProcessRejuvenated"_key, name), false);
        else
            setMessage(t("resultProcessRejuvenateFailed"_key, name), true);
    });
}

// Runs in two steps, a scan that renices on a worker and then one memory purge. The flag set here
// refuses a second run until the last continuation clears it.
void DashboardViewModel::rejuvenateBackgroundProcesses()
{
    if (m_isRejuvenatingProcesses)
        return;
    setRejuvenating(true);
    // The worker gets copies of what it needs and never touches the view model. The protected
    // names are fetched before the work is handed over.
    auto scanning = BackgroundWork::run([collectors = m_env.collectors, applications = m_env.applications,
                         priority = m_env.priority, isTerminalChild = m_env.isTerminalChild,
                         protectedNames = m_env.protectedProcessNames()] {
        const auto rows = collectors->topProcesses(ProcessSortMode::memory, backgroundRejuvenationLimit);
        const auto active = applications->activeApplication();
        int lowered = 0;
        for (const ProcessInfoEntry& row : rows) {
            // Beyond system and protected processes, this leaves out children of a terminal, the
            // application in front, and paused or zombie processes, which use no processor time
            // anyway.
            if (row.id < 2 || DashboardRules::isSystemCriticalName(row.name) || !row.canTerminate() ||
                SmartProcessGuardian::isProtectedDeveloperProcess(row.name, protectedNames) ||
                isTerminalChild(row.parentPid) ||
                (active && active->pid == row.id && active->activationPolicy == platform::ActivationPolicy::regular) ||
                row.isPaused || row.isZombie)
                continue;
            if (priority->setNice(row.id, row.startTime, row.name, efficiencyNice))
                ++lowered;
        }
        return lowered;
    });
    BackgroundWork::whenDone(scanning, this, [this](QFuture<int> scan) {
        int lowered = 0;
        // If the scan threw, result() rethrows it here and the count stays 0. The purge still
        // runs, and the message says there was nothing to rejuvenate.
        try {
            lowered = scan.result();
        } catch (...) {
        }
        BackgroundWork::whenDone(m_env.optimizeMemory(), this, [this, lowered](QFuture<MemoryOptimizationResult> purge) {
            try {
                purge.waitForFinished();
            } catch (...) {
                // The rejuvenation stands whether or not the purge worked.
            }
            setMessage(lowered < 1 ? t("resultNoProcessesToRejuvenate"_key)
                                   : t("resultBackgroundProcessesRejuvenated"_key, lowered),
                       false);
            resample();
            // Comes last, so the run counts as busy until its message is set.
            setRejuvenating(false);
        });
    });
}

void DashboardViewModel::restartApplication(const ProcessInfoEntry& row)
{
    // The desktop's own processes and this program are never quit from a list.
    if (!row.canTerminate())
        return;
    const auto app = regularApplicationFor(row);
    if (!app || !app->bundleURL)
        return;
    // A second request while the first is still waiting would start another chain of looks and
    // could open the application twice.
    if (m_restartingProcessIDs.contains(row.id))
        return;
    // From here on each way out has to take the pid out again: the branch below does it when the
    // quit fails, finishRestart() in the other cases.
    m_restartingProcessIDs.insert(row.id);
    emit restartingProcessIDsChanged();
    if (!m_env.applications->terminate(*app)) {
        m_restartingProcessIDs.remove(row.id);
        emit restartingProcessIDsChanged();
        setMessage(t("resultAppQuitFailed"_key, row.name), true);
        return;
    }
    waitForTermination(*app, row.name, 1);
}

// Looks again at intervals through the clock instead of blocking. The first look is immediate, so
// if restartLooks were 3 there would be two waits before giving up. The arguments are values
// because the timer's lambda carries them to the next look.
void DashboardViewModel::waitForTermination(RunningApplication application, QString name, int looks)
{
    if (m_env.applications->isTerminated(application)) {
        // Closed but not started again is reported as such, not as a restart.
        const bool reopened = m_env.applications->openApplication(*application.bundleURL);
        finishRestart(application.pid,
                      t(reopened ? "resultAppRestarted"_key : "resultAppQuit"_key, name), !reopened);
        return;
    }
    // Tested after isTerminated(), so an application that ends just before the last look is still
    // opened again.
    if (looks >= restartLooks) {
        // Still running: opening it again would only bring the old one forward.
        finishRestart(application.pid, t("resultAppQuitFailed"_key, name), true);
        return;
    }
    m_env.clock->singleShot(restartLookInterval, this, [this, application, name, looks] {
        waitForTermination(application, name, looks + 1);
    });
}

// The common end of a restart, good or bad. The pid is released last, so a new restart is refused
// until the message is set and the refresh asked for.
void DashboardViewModel::finishRestart(qint32 pid, QString message, bool wasError)
{
    setMessage(std::move(message), wasError);
    refresh();
    m_restartingProcessIDs.remove(pid);
    emit restartingProcessIDsChanged();
}

// The totals cover the rows of the top list, not the whole process table. Two rows with 12 and 30
// threads give 2 processes and 42 threads.
void DashboardViewModel::forceRefreshProcesses()
{
    resample();
    int threads = 0;
    const std::vector<ProcessInfoEntry> top = topProcesses();
    for (const ProcessInfoEntry& row : top)
        threads += row.threadCount;
    setMessage(t("resultProcessesRefreshed"_key, qint64(top.size()), threads), false);
}

} // namespace zelvix
