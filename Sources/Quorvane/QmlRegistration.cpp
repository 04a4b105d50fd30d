#include "QmlRegistration.h"

#include "AppManagementRegistration.h"
#include "BenchmarkReportRegistration.h"
#include "CardRegistration.h"
#include "CleanupRegistration.h"
#include "ClipboardRegistration.h"
#include "DashboardRegistration.h"
#include "DesignSystemRegistration.h"
#include "DetailPanelRegistration.h"
#include "FileToolsRegistration.h"
#include "GuardRegistration.h"
#include "GuardScreenRegistration.h"
#include "GuardVaultAndSettingsRegistration.h"
#include "KeepAwakeManager.h"
#include "MenuBarStatsMonitor.h"
#include "NetworkRegistration.h"
#include "PrivacyHubRegistration.h"
#include "Settings.h"
#include "SettingsScreenRegistration.h"
#include "SmartCareRegistration.h"
#include "SweepersRegistration.h"
#include "Texts.h"
#include "UpdaterRegistration.h"
#include "WindowActionsRegistration.h"
#include "WindowRegistration.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace zelvix {
namespace {

/// Registers a process-wide object as a singleton that every QML engine may use:
/// the engine gets the same object and never takes ownership of it.
template <typename T> void registerSharedSingleton(const char* name, T* object)
{
    qmlRegisterSingletonType<T>("Zelvix", 1, 0, name, [object](QQmlEngine*, QJSEngine*) -> QObject* {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    });
}

} // namespace

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    registerDesignSystemTypes();
    registerCardTypes();
    registerWindowTypes();
    registerDashboardTypes();
    registerCleanupTypes();

    registerSharedSingleton("Texts", new Texts(Settings::shared(), QCoreApplication::instance()));
    registerSharedSingleton("Settings", &Settings::shared());
    registerSharedSingleton("MenuBarStatsMonitor", &MenuBarStatsMonitor::shared());
    registerSharedSingleton("KeepAwakeManager", &KeepAwakeManager::shared());
    registerSettingsScreenTypes();
    registerClipboardTypes();
    registerWindowActionsTypes();
    registerDetailPanelTypes();
    registerNetworkTypes();
    registerFileToolsTypes();
    registerSweepersTypes();
    registerAppManagementTypes();
    registerUpdaterTypes();
    registerGuardTypes();
    registerGuardScreenTypes();
    registerPrivacyHubTypes();
    registerGuardVaultAndSettingsTypes();
    registerBenchmarkReportTypes();
    registerSmartCareTypes();
}

} // namespace zelvix
