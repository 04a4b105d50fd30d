#include "GuardEnvironment.h"

#include "AutoScanScheduler.h"
#include "DialogPathPicker.h"
#include "DormantPermissionsAuditor.h"
#include "FSEventSentinel.h"
#include "FileDigest.h"
#include "FileRevealer.h"
#include "GuardAuditReporter.h"
#include "GuardEngine.h"
#include "GuardPreferences.h"
#include "MountWatcher.h"
#include "alerts/NotificationCenter.h"
#include "alerts/NotificationRequest.h"
#include "PrivacySentinel.h"
#include "ProcessTreeNode.h"
#include "RansomwareWatcher.h"
#include "SafetyGuard.h"
#include "SettingsLinkOpener.h"
#include "monitoring/SmartProcessGuardian.h"
#include "UrlOpener.h"
#include "UserDefaults.h"
#include "UserFolders.h"

#include <QFileInfo>

namespace zelvix {
namespace {

/// A shared instance that lives for the whole process, held like an owned one.
template <typename T> std::shared_ptr<T> unowned(T& shared)
{
    return std::shared_ptr<T>(&shared, [](T*) {});
}

} // namespace

GuardEnvironment GuardEnvironment::host()
{
    GuardEnvironment environment;
    environment.engine = GuardEngineCalls::forEngine(GuardEngine::shared());
    // The open panel of the Guard root screen.
    environment.pathPicker = DialogPathPicker::sharedPicker();
    environment.armAutoScanScheduler = [](std::function<void()> trigger) {
        AutoScanScheduler& scheduler = AutoScanScheduler::shared();
        scheduler.onScheduledScanTrigger = std::move(trigger);
        scheduler.start();
    };
    environment.validateBatch = [](const QList<QUrl>& targets) {
        SafetyGuard::shared().validateBatch(targets);
    };
    environment.liveWatch = GuardLiveWatch::over(FSEventSentinel::shared(), PrivacySentinel::shared(),
                                                 RansomwareWatcher::shared(), MountWatcher::shared());
    environment.fileChecks = GuardFileChecks::host();
    environment.auditDormantPermissions = [](int thresholdDays) {
        return DormantPermissionsAuditor::shared().auditDormantPermissions(thresholdDays);
    };
    environment.resetDormantPermission = [](TCCPermissionCategory service, const QString& client) {
        return DormantPermissionsAuditor::shared().resetPermission(service, client);
    };
    environment.preferences = unowned(GuardPreferences::shared());
    environment.notify = [](const QString& title, const QString& body) {
        NotificationRequest request;
        request.identifier = NotificationRequest::makeIdentifier();
        request.content.title = title;
        request.content.body = body;
        NotificationCenter::current().add(request);
    };
    environment.auditReporter = unowned(GuardAuditReporter::shared());
    environment.revealer = unowned(platform::FileRevealer::system());
    environment.urlOpener = unowned(UrlOpener::system());
    environment.openSettingsLink = [](const QUrl& link) { return platform::SettingsLinkOpener::open(link); };
    environment.canOpenSettingsLinks = platform::SettingsLinkOpener::isAvailable();
    environment.fileDigest = [](const QString& path) { return platform::FileDigest::sha256(path); };
    environment.desktopFolder = [] { return platform::UserFolders().path(platform::UserFolder::desktop); };
    environment.downloadsFolder = [] {
        const QString folder = platform::UserFolders().path(platform::UserFolder::downloads);
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        return canonical.isEmpty() ? folder : canonical;
    };
    environment.virusTotalBaseSetting = [] {
        return platform::UserDefaults::standard().string(QStringLiteral("virusTotalBaseURL"));
    };
    environment.isProtectedProcess = &GuardEnvironment::isDesktopOrOwnProcess;
    environment.now = [] { return QDateTime::currentDateTime(); };
    return environment;
}

bool GuardEnvironment::isDesktopOrOwnProcess(const ProcessTreeNode& node)
{
    return SmartProcessGuardian::isDesktopCriticalProcess(node.name) ||
           SmartProcessGuardian::isOwnProcess(node.pid, node.name, node.executablePath);
}

} // namespace zelvix
