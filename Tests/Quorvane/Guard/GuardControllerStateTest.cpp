/*
 * Checks the controller's own state: the sub-tab names, the values a new controller shows to C++
 * and to QML, how one alert message replaces another, the making of the shared controller and the
 * scheduler's ticks. Fixture tests work on a controller that stays idle until the test calls
 * start(). The shared-controller test instead installs an environment factory and lets a QML
 * engine make the process-wide instance, so the fakes behind it must outlive the test body. Engine
 * questions go out from queued tasks, which is why settle() stands between an action and the check
 * of its effect.
 */
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "GuardControllerFixture.h"
#include "GuardScannerScreen.h"
#include "GuardDashboardScreen.h"
#include "guard/GuardSubTab.h"
#include "QmlRegistration.h"
#include "ScanPhase.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace zelvix::test {
namespace {

TEST(GuardSubTabTest, RawValuesAreTheCaseNamesAndNothingElseReads)
{
    const QStringList names{"dashboard", "scanner", "findings", "privacyNetwork", "quarantine", "settings"};
    const QList<GuardSubTab> tabs = GuardSubTabs::allCases();
    // The two lists are paired by position, so a new tab needs its name at the same index as in
    // allCases(). The size check is an ASSERT because the loop would otherwise index past the
    // shorter list.
    ASSERT_EQ(tabs.size(), names.size());
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(GuardSubTabs::rawValue(tabs[i]), names[i]);
        EXPECT_EQ(GuardSubTabs::fromRawValue(names[i]), tabs[i]);
    }
    // Reading a name is exact: a different case, a leading space, an empty string and an unknown
    // word all give no tab, with no fallback to the dashboard.
    for (const char* other : {"Dashboard", "privacynetwork", "", " scanner", "vault"})
        EXPECT_FALSE(GuardSubTabs::fromRawValue(QString::fromLatin1(other)).has_value()) << other;
}

using GuardControllerStateTest = GuardControllerFixture;

TEST_F(GuardControllerStateTest, StartsIdleOnTheDashboardWithTheEnginesInitialShields)
{
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::DASHBOARD);
    EXPECT_FALSE(controller->isScanning());
    EXPECT_EQ(controller->scanProgress(), ScanProgress::idle());
    EXPECT_EQ(controller->scanProgress().totalEstimated(), 100);
    EXPECT_FALSE(controller->latestSession().has_value());
    EXPECT_TRUE(controller->quarantinedItems().isEmpty());
    EXPECT_FALSE(controller->alertMessage().has_value());
    EXPECT_FALSE(controller->showAlert());
    EXPECT_FALSE(controller->activeBaseline().has_value());
    EXPECT_FALSE(controller->baselineDiffReport().has_value());
    EXPECT_FALSE(controller->isProcessingBaseline());

    const GuardAuditState& audits = controller->audits();
    const GuardSystemScreen& system = *controller->system();
    // The braced list is evaluated in full before the loop body runs, so a failure tells that some
    // entry was not empty but not which one. The two loops below work the same way.
    for (bool empty : {audits.tccPermissions.isEmpty(), audits.activeNetworkSockets.isEmpty(),
                       audits.recentPrivacyEvents.isEmpty(), controller->privacy()->browserExtensionRecords().isEmpty(),
                       audits.processTreeNodes.isEmpty(), audits.activeAlerts.isEmpty(),
                       system.quarantineAuditRecords().isEmpty(), controller->privacy()->usbVolumeRecords().isEmpty()})
        EXPECT_TRUE(empty);
    for (bool absent : {audits.dormantPermissionsReport.has_value(), controller->settings()->hardeningRecord().has_value(),
                        system.dylibAuditRecord().has_value(), system.profilesRecord().has_value(),
                        controller->network()->networkIntegrityRecord().has_value(), controller->privacy()->hardwareSpyRecord().has_value(),
                        system.ransomwareRecord().has_value(), system.systemExtensionsRecord().has_value(),
                        system.sudoersRecord().has_value(), controller->dashboard()->systemIntegrityRecord().has_value()})
        EXPECT_FALSE(absent);
    for (bool flag : {audits.needsFullDiskAccessForTCC, audits.isMicActive, audits.isCameraActive,
                      audits.isLoadingPrivacyNetwork, controller->privacy()->isLoadingBrowserExtensions(),
                      audits.isLoadingProcessTree, controller->settings()->isLoadingHardening(), system.isLoadingDylibs(),
                      system.isLoadingProfiles(), controller->network()->isFlushingDNS(), controller->isLoadingGuardUltra()})
        EXPECT_FALSE(flag);

    // These are starting values, not measurements: start() has not run and the engine has been
    // asked nothing, yet every sentinel already reads as active. Of the flags checked here, the
    // ClamAV socket alone begins as false.
    const GuardShieldStatus& shields = controller->shieldStatus();
    EXPECT_TRUE(shields.isPersistenceSentinelActive);
    EXPECT_TRUE(shields.isDownloadsWatcherActive);
    EXPECT_FALSE(shields.isClamAVSocketConnected);
    EXPECT_TRUE(shields.isPrivacySentinelActive);
    EXPECT_TRUE(shields.isNetworkMonitorActive);
    EXPECT_TRUE(shields.isRansomwareSentinelActive);
    EXPECT_TRUE(shields.isUSBSentryActive);
    EXPECT_TRUE(shields.isQuarantineAuditorActive);
    EXPECT_FALSE(shields.lastFullScanDate.has_value());
    EXPECT_EQ(shields.activeThreatsCount, 0);

    // QML sees the same through its properties.
    EXPECT_EQ(controller->property("selectedSubTab").value<GuardSubTab>(), GuardSubTab::DASHBOARD);
    // Properties are read by name at run time, so a renamed property still compiles and shows up
    // here as a default-made value.
    EXPECT_EQ(ScanPhases::rawValue(
                  controller->scanner()->property("scanProgress").value<GuardScanProgressItem>().record().phase()),
              "idle");
    // A missing session reaches QML as an item that reports itself unset, and a missing message as
    // an empty string, where C++ sees an empty optional.
    EXPECT_FALSE(controller->scanner()->property("latestSession").value<GuardSessionItem>().isSet());
    EXPECT_TRUE(controller->property("alertMessage").toString().isEmpty()) << "no message";
    EXPECT_EQ(controller->dashboard()->property("shieldStatus").value<GuardShieldStatusItem>().isUSBSentryActive(), true);

    settle();
    EXPECT_EQ(engine->calls, 0) << "a controller made without start() asks nothing";
}

TEST_F(GuardControllerStateTest, QmlSelectsOnlyKnownSubTabs)
{
    controller->setProperty("selectedSubTab", QVariant::fromValue(GuardSubTab::QUARANTINE));
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::QUARANTINE);
    // An out-of-range number must leave the current tab alone. Moving to the quarantine tab first
    // makes a fall back to the dashboard visible as well.
    controller->setProperty("selectedSubTab", 42);
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::QUARANTINE);
    controller->setProperty("selectedSubTab", "Quarantine");
    EXPECT_EQ(controller->selectedSubTab(), GuardSubTab::QUARANTINE);
}

TEST_F(GuardControllerStateTest, ASecondMessageOverwritesTheFirstAndStillRaisesTheAlert)
{
    // Counts notifications, not changes of value: showAlert is already true when the second
    // message arrives, so a signal sent on change alone would leave this at 1.
    int raised = 0;
    QObject::connect(controller.get(), &GuardViewModel::showAlertChanged, [&] { ++raised; });
    controller->markAsFalsePositive(makeFinding("first"));
    controller->markAsFalsePositive(makeFinding("second"));
    settle();
    ASSERT_EQ(engine->allowlistings.size(), 2);
    // Both requests are pending at this point, so the order of these two answers decides which
    // message is written last.
    engine->allowlistings[0].second.succeed(true);
    engine->allowlistings[1].second.succeed(true);
    settle();
    EXPECT_EQ(controller->alertMessage(),
              QStringLiteral("Item 'second' was marked as a false positive and added to the allowlist."));
    EXPECT_TRUE(controller->showAlert());
    EXPECT_EQ(raised, 2) << "each message notifies, so a screen shows the second one too";
}

// The one process-wide controller: nothing reaches the engine or the scheduler before QML
// first names it, and every later read gives that controller without a second start-up.
TEST(GuardSharedControllerTest, IsMadeOnTheFirstReadOnlyAndStartsOnce)
{
    // Never deleted: the shared controller holds it through a pointer whose deleter does nothing,
    // so the engine stays valid however late that controller goes away.
    static auto* engine = new FakeGuardEngineCalls();
    // Lives to the end of the run with the shared controller, and then takes its home folder with it.
    static FakeGuardSurroundings surroundings;
    // Static because the factory lambda captures nothing and may be called after the enclosing
    // statement has finished.
    static int armed = 0;
    GuardViewModel::setSharedEnvironmentFactory([] {
        GuardEnvironment environment = surroundings.complete({});
        environment.engine = std::shared_ptr<GuardEngineCalls>(engine, [](GuardEngineCalls*) {});
        environment.pathPicker = std::make_shared<FakePathPicker>();
        // The tick callback is thrown away, so the count shows the arming while no tick can start
        // a scan in this test.
        environment.armAutoScanScheduler = [](std::function<void()>) { ++armed; };
        environment.validateBatch = [](const QList<QUrl>&) {};
        return environment;
    });
    // The types must be registered before the component is compiled, or its import of Zelvix would
    // not resolve.
    registerQmlTypes();
    QQmlEngine qml;
    QQmlComponent component(&qml);
    // Compiling the component creates no object and evaluates no binding, so the counts checked
    // next must still be zero. The first read of GuardViewModel happens in create().
    component.setData("import QtQml\nimport Zelvix 1.0\n"
                      "QtObject { property int tab: GuardViewModel.selectedSubTab; "
                      "property QtObject controller: GuardViewModel }",
                      QUrl());
    settle();
    EXPECT_EQ(engine->calls, 0);
    EXPECT_EQ(armed, 0);

    std::unique_ptr<QObject> screen(component.create());
    ASSERT_TRUE(screen) << component.errorString().toStdString();
    EXPECT_EQ(screen->property("tab").toInt(), int(GuardSubTab::DASHBOARD));
    EXPECT_EQ(armed, 1) << "QML's first read made and started the controller";
    GuardViewModel& first = GuardViewModel::shared();
    GuardViewModel& second = GuardViewModel::shared();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(screen->property("controller").value<QObject*>(), &first);
    settle();
    EXPECT_EQ(armed, 1);
    // One vault listing and one baseline read mean that a single start-up sequence ran, although
    // QML and both shared() calls have reached the controller by now.
    EXPECT_EQ(engine->listings.size(), 1);
    EXPECT_EQ(engine->baselineReads.size(), 1);
}

TEST_F(GuardControllerStateTest, StartArmsTheSchedulerWhoseTicksStartQuickScans)
{
    controller->start();
    ASSERT_EQ(schedulerArmed, 1);
    schedulerTrigger();
    EXPECT_FALSE(controller->isScanning()) << "a tick goes through a task of its own";
    settle();
    ASSERT_EQ(engine->scans.size(), 1);
    EXPECT_EQ(engine->scans[0]->scope, ScanScope::quickPersistence());

    // The first scan has not been answered, so it is still running when this tick arrives and the
    // number of scans stays at 1.
    schedulerTrigger();
    settle();
    EXPECT_EQ(engine->scans.size(), 1) << "a tick during a scan is dropped";
}

} // namespace
} // namespace zelvix::test
