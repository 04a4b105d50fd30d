/*
 * Works out which processes are hung and hands them to setUnresponsive() as a set of pids and a
 * list of rows. The sample's flagged rows come first, then the applications that failed a probe,
 * taken from the last round while it is recent. finishCheck() then finds a row for each pid.
 * Listing and lookup run on workers and continue through whenDone, so the ignored set may change
 * between the steps and is read again.
 */
#include "shared/BackgroundWork.h"
#include "dashboard/DashboardRules.h"
#include "DashboardViewModel.h"
#include "ParallelEach.h"
#include "UnresponsiveAppDetector.h"

#include <QtCore/qfuture.h>

namespace zelvix {

// The responsiveness check: flagged rows, the probe of the running applications at most
// once every 10 s, and the rows of the hung list.

using platform::RunningApplication;

// The rows are taken by value because they are moved from one continuation to the next until
// finishCheck() uses them.
void DashboardViewModel::checkResponsiveness(std::vector<ProcessInfoEntry> rows)
{
    QSet<qint32> hung;
    for (const ProcessInfoEntry& row : rows) {
        // A stopped process cannot answer; it is paused, not hung.
        if ((row.isUnresponsive || row.isZombie) && row.id >= 2 && !DashboardRules::isSystemCritical(row) &&
            !isPaused(row) && !m_ignoredUnresponsivePIDs.contains(row.id))
            hung.insert(row.id);
    }

    // Read before the listing starts and stored once the probes are in, so the interval runs from
    // the start of a round and not from its last answer.
    const TimePoint start = m_env.clock->now();
    if (m_lastAppleEventProbeDate && start - *m_lastAppleEventProbeDate < probeInterval) {
        // The cache holds the last round's answers, and the user may have ignored or paused one of
        // these since.
        for (qint32 id : std::as_const(m_cachedHungGUIAppPIDs)) {
            if (!m_ignoredUnresponsivePIDs.contains(id) && !m_pausedProcessIDs.contains(id))
                hung.insert(id);
        }
        finishCheck(std::move(rows), std::move(hung));
        return;
    }

    auto listing = BackgroundWork::run([applications = m_env.applications] {
        // A listing nobody waits on, as the sample's rows (a process table it may read).
        const platform::ParallelEach::CallingThreadOnly frugal;
        return applications->runningApplications();
    });
    BackgroundWork::whenDone(
        listing, this,
        [this, rows = std::move(rows), hung, start](QFuture<std::vector<RunningApplication>> listed) mutable {
            std::vector<RunningApplication> applications;
            // Without a result the list stays empty, no probe goes out, and collect() empties the
            // cache.
            if (listed.resultCount() > 0)
                applications = listed.result();
            QList<qint32> pids;
            QList<QFuture<bool>> probes;
            for (const RunningApplication& app : applications) {
                if (!UnresponsiveAppDetector::canAsk(app) || m_ignoredUnresponsivePIDs.contains(app.pid) ||
                    m_pausedProcessIDs.contains(app.pid))
                    continue;
                // Both lists grow together, so an index means the same application in each: if the
                // second probe reports a hang, pids.at(1) is the hung one.
                pids << app.pid;
                probes << m_env.isUnresponsive(app, probeTimeoutSeconds);
            }
            auto collect = [this, rows = std::move(rows), hung, start, pids](const QList<QFuture<bool>>& results) mutable {
                QSet<qint32> fresh;
                for (qsizetype i = 0; i < results.size(); ++i) {
                    try {
                        if (results.at(i).isValid() && results.at(i).resultCount() > 0 && results.at(i).result())
                            fresh.insert(pids.at(i));
                    } catch (...) {
                        // A probe that failed outright is no sign of a hang.
                    }
                }
                m_cachedHungGUIAppPIDs = fresh;
                m_lastAppleEventProbeDate = start;
                for (qint32 id : std::as_const(fresh)) {
                    // Asked once more, as the pid may have been ignored while the probes ran.
                    if (!m_ignoredUnresponsivePIDs.contains(id))
                        hung.insert(id);
                }
                finishCheck(std::move(rows), std::move(hung));
            };
            if (probes.isEmpty())
                collect({});
            else
                BackgroundWork::whenAllDone(probes, this, std::move(collect));
        });
}

// Keeps the order of the sample and one row per pid. With 40 and 41 hung and two rows for 40, the
// first of them is listed and 41 goes to the lookup.
void DashboardViewModel::finishCheck(std::vector<ProcessInfoEntry> rows, QSet<qint32> hung)
{
    std::vector<ProcessInfoEntry> listed;
    QSet<qint32> withRow;
    for (ProcessInfoEntry& row : rows) {
        if (hung.contains(row.id) && !withRow.contains(row.id)) {
            withRow.insert(row.id);
            listed.push_back(std::move(row));
        }
    }
    QList<qint32> missing;
    for (qint32 id : std::as_const(hung)) {
        if (!withRow.contains(id))
            missing << id;
    }
    if (missing.isEmpty()) {
        setUnresponsive(std::move(hung), std::move(listed));
        return;
    }
    // An application that has ended by now is not found. Its pid stays in the set without a row.
    auto lookup = BackgroundWork::run([applications = m_env.applications, missing] {
        std::vector<RunningApplication> found;
        for (qint32 id : missing) {
            if (auto app = applications->application(id))
                found.push_back(std::move(*app));
        }
        return found;
    });
    BackgroundWork::whenDone(lookup, this, [this, hung = std::move(hung), listed = std::move(listed)](
                                               QFuture<std::vector<RunningApplication>> done) mutable {
        if (done.resultCount() > 0) {
            for (const RunningApplication& app : done.result())
                listed.push_back(DashboardRules::madeUpRow(app));
        }
        setUnresponsive(std::move(hung), std::move(listed));
    });
}

} // namespace zelvix
