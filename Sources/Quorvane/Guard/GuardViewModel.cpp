/*
 * Makes the one Guard controller on first use, runs its start-up and holds the setters through
 * which its scan and baseline state is published. The environment comes from a replaceable
 * factory, is moved into the controller and then serves each start-up step. Those steps only
 * launch work, so start() returns before their answers are in. Each setter stores the value before
 * it emits, so a slot that reads the state back sees the new one.
 */
#include "GuardViewModel.h"

#include "GuardPreferences.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QPointer>

namespace zelvix {
namespace {

// Returned by reference so that the setter can replace the stored function; the static inside is
// built on the first call, whichever caller comes first.
std::function<GuardEnvironment()>& sharedEnvironmentFactory()
{
    static std::function<GuardEnvironment()> factory = [] { return GuardEnvironment::host(); };
    return factory;
}

} // namespace

GuardShieldStatus initialGuardShieldStatus()
{
    GuardShieldStatus status;
    status.isPersistenceSentinelActive = true;
    status.isDownloadsWatcherActive = true;
    // The one flag set to false here.
    status.isClamAVSocketConnected = false;
    status.isPrivacySentinelActive = true;
    status.isNetworkMonitorActive = true;
    status.isRansomwareSentinelActive = true;
    status.isUSBSentryActive = true;
    status.isQuarantineAuditorActive = true;
    return status;
}

GuardViewModel& GuardViewModel::shared()
{
    // Never destroyed: screens and queued work may still read it while the application ends.
    static GuardViewModel* controller = [] {
        auto* made = new GuardViewModel(sharedEnvironmentFactory()(), QCoreApplication::instance());
        // This runs while the static is still being initialised, so nothing that start() calls
        // directly may call shared(): re-entering that initialisation is undefined behaviour.
        made->start();
        return made;
    }();
    return *controller;
}

GuardViewModel* GuardViewModel::create(QQmlEngine*, QJSEngine*)
{
    GuardViewModel* controller = &shared();
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void GuardViewModel::setSharedEnvironmentFactory(std::function<GuardEnvironment()> factory)
{
    // A factory set after the first read of shared() changes nothing, because the controller
    // already has its environment.
    sharedEnvironmentFactory() = std::move(factory);
}

// The base class is initialised before the members, so it reads the engine and the link check from
// `environment` before that object is moved into m_environment.
GuardViewModel::GuardViewModel(GuardEnvironment environment, QObject* parent)
    : GuardController(environment.engine, environment.canOpenSettingsLinks, parent), m_environment(std::move(environment)), m_shieldStatus(initialGuardShieldStatus())
{
}

void GuardViewModel::start()
{
    // Each step only starts its work; the tasks then run interleaved as the engine answers.
    loadQuarantineList([this] { purgeAgedVaultItems(); });
    setupSentinelListener();
    setupPrivacyListener();
    refreshPrivacyAndNetwork();
    privacy()->refreshBrowserExtensions();
    refreshProcessTree();
    settings()->refreshHardeningPosture();
    system()->refreshDylibAudit();
    system()->refreshProfilesAudit();
    network()->refreshNetworkIntegrity();
    privacy()->refreshHardwareSpy();
    refreshBaseline();
    refreshGuardUltraModules();
    if (m_environment.armAutoScanScheduler) {
        QPointer<GuardViewModel> weak(this);
        // The tick is posted to the application object's thread, and `weak` is tested only there,
        // when the call runs. A controller that went away after the tick was posted is therefore
        // skipped.
        m_environment.armAutoScanScheduler([weak] {
            // A tick during a scan is dropped by the scan's own guard, never queued.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weak] {
                    if (weak) {
                        weak->startQuickScan();
                        weak->runAutomaticBaselineDiff();
                    }
                },
                Qt::QueuedConnection);
        });
    }
    if (m_environment.preferences->scanOnStartup())
        startQuickScan();
}

void GuardViewModel::setScanning(bool scanning)
{
    m_isScanning = scanning;
    emit isScanningChanged();
}

void GuardViewModel::setScanProgress(const ScanProgress& progress)
{
    m_scanProgress = progress;
    emit scanProgressChanged();
}

void GuardViewModel::setProcessingBaseline(bool processing)
{
    m_isProcessingBaseline = processing;
    emit isProcessingBaselineChanged();
}

void GuardViewModel::setActiveBaseline(std::optional<SystemBaselineSnapshot> baseline)
{
    m_activeBaseline = std::move(baseline);
    emit activeBaselineChanged();
}

void GuardViewModel::setBaselineDiffReport(std::optional<BaselineDiffReport> report)
{
    m_baselineDiffReport = std::move(report);
    emit baselineDiffReportChanged();
}

} // namespace zelvix
