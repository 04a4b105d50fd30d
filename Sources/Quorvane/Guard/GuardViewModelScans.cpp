/*
 * Starts, follows and cancels scans, one at a time. The entry points choose a scope; runScan
 * raises the flags and takes a new generation number, a queued step calls the engine, and
 * finishScan lowers the flags and publishes the session. m_isScanning is the state on display,
 * while m_scanTaskRunning says whether the engine still owes an answer, so a cancel can end the
 * first before the second.
 */
#include "shared/BackgroundWork.h"
#include "GuardViewModel.h"
#include "MainThread.h"
#include "texts/Text.h"

#include <QPointer>

namespace zelvix {

void GuardViewModel::startQuickScan()
{
    runScan(ScanScope::quickPersistence());
}

void GuardViewModel::startDeepScan()
{
    runScan(ScanScope::fullSystemSecurity());
}

void GuardViewModel::startFullDriveScan()
{
    runScan(ScanScope::fullDriveScan());
}

void GuardViewModel::startCustomScan(const QList<QUrl>& urls)
{
    if (urls.isEmpty())
        return;
    runScan(ScanScope::customPaths(urls));
}

void GuardViewModel::promptCustomScanFolder()
{
    QFuture<QList<QUrl>> chosen = m_environment.pathPicker->pickFilesAndFolders(
        t("guardCustomScanButton"_key), t("guardCustomScanPrompt"_key));
    BackgroundWork::whenDone(chosen, this, [this](QFuture<QList<QUrl>> done) {
        // A future that ended without a result starts nothing, since result() would have no value
        // to give.
        if (done.resultCount() > 0)
            startCustomScan(done.result());
    });
}

void GuardViewModel::runScan(const ScanScope& scope)
{
    // A cancelled scan still waiting for the engine holds back new ones, so two scans never
    // interleave their sessions.
    if (m_isScanning || m_scanTaskRunning)
        return;
    setScanning(true);
    setSelectedSubTab(GuardSubTab::SCANNER);
    // Marks this scan's callbacks. If scan 4 is followed by scan 5, a report still queued with 4
    // no longer equals m_scanGeneration and is dropped.
    const quint64 generation = ++m_scanGeneration;
    m_scanTaskRunning = true;
    m_scanTaskCancelled = false;
    // The scan starts from the event loop, never inside the caller.
    QMetaObject::invokeMethod(
        this,
        [this, scope, generation] {
            // The engine may keep the progress callback longer than the controller lives; the weak
            // pointer then reads as null and the report is ignored.
            QPointer<GuardViewModel> weak(this);
            auto onProgress = [weak, generation](const ScanProgress& progress) {
                platform::runOnMainThread(weak.data(), [weak, generation, progress] {
                    // Reports of a cancelled scan would undo the idle progress the cancel set.
                    if (weak && weak->m_scanGeneration == generation && !weak->m_scanTaskCancelled)
                        weak->setScanProgress(progress);
                });
            };
            QFuture<ScanSession> session = m_environment.engine->scan(scope, std::move(onProgress));
            // finishScan is called even without a result, because it alone lowers
            // m_scanTaskRunning, and a flag left up would block later scans.
            BackgroundWork::whenDone(session, this, [this, generation](QFuture<ScanSession> done) {
                if (done.resultCount() > 0)
                    finishScan(generation, done.result());
                else
                    finishScan(generation, std::nullopt);
            });
        },
        Qt::QueuedConnection);
}

void GuardViewModel::finishScan(quint64 generation, const std::optional<ScanSession>& session)
{
    if (generation != m_scanGeneration)
        return;
    m_scanTaskRunning = false;
    if (m_scanTaskCancelled) {
        // The cancel already returned the controller to idle; the partial session is not shown.
        m_scanTaskCancelled = false;
        return;
    }
    if (session) {
        // Emptied before publishing, because publishEngineSession drops findings whose ids are in
        // this set. It covers only the trust given since the last completed scan.
        m_trustedSinceScan.clear();
        publishEngineSession(session);
    }
    // Comes after the session, from which the threat count is taken. It also runs when the scan
    // gave no session.
    publishEngineShields();
    setScanning(false);
    if (session && !session->findings.isEmpty())
        setSelectedSubTab(GuardSubTab::FINDINGS);
}

void GuardViewModel::cancelScan()
{
    // Marked at once, before the queued call reaches the engine, so progress and a session that
    // arrive in between are already ignored.
    if (m_scanTaskRunning)
        m_scanTaskCancelled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            BackgroundWork::whenDone(m_environment.engine->cancelScan(), this, [this](QFuture<void>) {
                setScanning(false);
                setScanProgress(ScanProgress::idle());
            });
        },
        Qt::QueuedConnection);
}

} // namespace zelvix
