/*
 * Gives controller tests a real GuardViewModel whose surroundings are fakes that record what they
 * were asked. The fixture's environment() sets the fake engine, the picker and the scheduler and
 * batch hooks, then complete() adds the rest, and the view model is built from the result. A test
 * calls the controller, runs settle() or drain() so that queued work happens, and then reads the
 * recorded lists. The hooks capture `this`, so the fakes must stay in place and outlive the
 * controller.
 */
#pragma once

#include "EventWait.h"
#include "FakeGuardEngineCalls.h"
#include "FakeGuardLive.h"
#include "FileDigest.h"
#include "GuardAuditReporter.h"
#include "GuardPreferences.h"
#include "GuardViewModel.h"
#include "UserDefaults.h"
#include "fake/FakeFileRevealer.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace zelvix::test {

/// Runs every event already posted, and those they post, without waiting on the clock.
inline void settle()
{
    // Handling one event may post another, so a single pass is not enough. The fixed number of
    // rounds keeps events that post themselves again from hanging the test.
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

/// Lets the queued events, the work in the background and their answers all run.
inline void drain()
{
    settle();
    // The first settle() lets queued calls hand their work to the pool, this wait blocks until the
    // pool is idle, and the second settle() delivers the answers. Work those answers put into the
    // pool is not waited for.
    zelvix::platform::workThreadPool().waitForDone();
    settle();
}

/// A finding the tests vary by title, flags and key.
inline GuardFinding makeFinding(const QString& title, bool quarantinable = true, bool quarantined = false,
                                const QString& allowlistKey = {})
{
    GuardFinding finding;
    finding.id = QUuid::createUuid();
    finding.title = GuardSentence::fromPolish(title);
    // The title doubles as the file name: "one" points at /home/user/Downloads/one. Nothing is
    // created on disk.
    finding.targetURL = QUrl::fromLocalFile(QStringLiteral("/home/user/Downloads/") + title);
    finding.isQuarantinable = quarantinable;
    finding.isQuarantined = quarantined;
    finding.allowlistKey = allowlistKey;
    return finding;
}

inline ScanSession makeSession(QList<GuardFinding> findings)
{
    ScanSession session;
    session.id = QUuid::createUuid();
    session.findings = std::move(findings);
    return session;
}

/// The fixed clock of the fakes: 2025-03-14 09:26:53 UTC.
inline QDateTime fixedNow()
{
    // UTC is named so that the epoch value, 1741944413 seconds, is the same in any time zone; an
    // export's file name is checked against it.
    return QDateTime(QDate(2025, 3, 14), QTime(9, 26, 53), QTimeZone::utc());
}

/// The parts of a controller's environment besides the engine, as fakes that record what
/// they were asked, over a temporary home whose Desktop the exports write to.
struct FakeGuardSurroundings
{
    FakeGuardSurroundings() { QDir().mkpath(desktop()); }
    QString desktop() const { return home.path() + QStringLiteral("/Desktop"); }

    /// Fills every part `environment` lacks with these fakes.
    GuardEnvironment complete(GuardEnvironment environment)
    {
        // Assigns its parts whether or not they are already set, so a test that wants a real part
        // must set it after calling complete(). The engine, path picker, scheduler hook and batch
        // check pass through as given.
        environment.liveWatch = liveWatch;
        environment.fileChecks = fileChecks;
        environment.auditDormantPermissions = [this](int threshold) {
            dormantThresholds.append(threshold);
            return dormantReport;
        };
        environment.resetDormantPermission = [this](TCCPermissionCategory service, const QString& client) {
            dormantResets.append({service, client});
            return dormantResetSucceeds;
        };
        environment.preferences = preferences;
        environment.notify = [this](const QString& title, const QString& body) {
            notifications.append({title, body});
        };
        environment.auditReporter = reporter;
        environment.revealer = revealer;
        environment.urlOpener = urlOpener;
        environment.openSettingsLink = [this](const QUrl& link) {
            settingsLinks.append(link);
            return false;
        };
        // The real digest, read from disk, so tests that depend on it must write an actual file.
        environment.fileDigest = [](const QString& path) { return platform::FileDigest::sha256(path); };
        environment.desktopFolder = [this] { return desktop(); };
        environment.virusTotalBaseSetting = [this] { return virusTotalSetting; };
        environment.isProtectedProcess = [this](const ProcessTreeNode& node) {
            return protectedPids.contains(node.pid);
        };
        // Reads the member at each call, so a test can move the clock after the controller is
        // built.
        environment.now = [this] { return now; };
        return environment;
    }

    // Must stay the first member: the initialisers of `defaults` and `reporter` below read its
    // path, and members are built in declaration order.
    QTemporaryDir home;
    std::shared_ptr<FakeLiveWatch> liveWatch = std::make_shared<FakeLiveWatch>();
    std::shared_ptr<FakeFileChecks> fileChecks = std::make_shared<FakeFileChecks>();
    DormantPermissionsReport dormantReport;
    QList<int> dormantThresholds;
    bool dormantResetSucceeds = true;
    QList<std::pair<TCCPermissionCategory, QString>> dormantResets;
    // Keeps the preferences in a file under the temporary home, apart from the settings of whoever
    // runs the tests.
    platform::UserDefaults defaults{QStringLiteral("com.zelvix.test"),
                                    home.path() + QStringLiteral("/config/com.zelvix.test.plist")};
    std::shared_ptr<GuardPreferences> preferences = std::make_shared<GuardPreferences>(defaults);
    QList<std::pair<QString, QString>> notifications;
    std::shared_ptr<GuardAuditReporter> reporter = std::make_shared<GuardAuditReporter>(
        AuditReportHost{[] { return fixedNow(); }, [] { return QStringLiteral("test-host"); },
                        [] { return QStringLiteral("Debian GNU/Linux 12"); },
                        [] { return QStringLiteral("x86-64"); }},
        platform::UserFolders(platform::HostPaths(QStringLiteral("/"), home.path())));
    std::shared_ptr<platform::FakeFileRevealer> revealer = std::make_shared<platform::FakeFileRevealer>();
    std::shared_ptr<RecordingUrlOpener> urlOpener = std::make_shared<RecordingUrlOpener>();
    QList<QUrl> settingsLinks;
    std::optional<QString> virusTotalSetting;
    QSet<qint32> protectedPids;
    QDateTime now = fixedNow();
};

/// A controller over a fake engine and picker, with the scheduler's trigger kept for the test.
class GuardControllerFixture : public ::testing::Test
{
protected:
    GuardEnvironment environment()
    {
        GuardEnvironment made;
        made.engine = engine;
        made.pathPicker = picker;
        made.armAutoScanScheduler = [this](std::function<void()> trigger) {
            ++schedulerArmed;
            schedulerTrigger = std::move(trigger);
        };
        made.validateBatch = [this](const QList<QUrl>& targets) {
            // The batch is recorded before the refusal is thrown, so refused batches appear in the
            // list too.
            vettedBatches.append(targets);
            if (batchRefusal)
                throw UserFacingError(*batchRefusal);
        };
        return surroundings.complete(made);
    }

    FakeGuardSurroundings surroundings;
    std::shared_ptr<FakeGuardEngineCalls> engine = std::make_shared<FakeGuardEngineCalls>();
    std::shared_ptr<FakePathPicker> picker = std::make_shared<FakePathPicker>();
    std::function<void()> schedulerTrigger;
    int schedulerArmed = 0;
    QList<QList<QUrl>> vettedBatches;
    std::optional<QString> batchRefusal;
    // Must stay the last member. Its initialiser calls environment(), which reads the members
    // above, and being destroyed first it never outlives what the hooks write to.
    std::unique_ptr<GuardViewModel> controller = std::make_unique<GuardViewModel>(environment());
};

} // namespace zelvix::test
