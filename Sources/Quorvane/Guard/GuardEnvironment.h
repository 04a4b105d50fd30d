#pragma once

#include "DormantPermissionsReport.h"
#include "guard/GuardEngineCalls.h"
#include "guard/GuardLiveFileCheck.h"
#include "guard/GuardLiveWatch.h"
#include "guard/PathPicker.h"

#include <QDateTime>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

namespace zelvix {

class GuardAuditReporter;
class GuardPreferences;
class UrlOpener;
struct ProcessTreeNode;

namespace platform {
class FileRevealer;
}

/// Everything the Guard controller asks and acts through. `host()` is this machine's;
/// tests build one from fakes. Nothing here is touched before the controller exists.
struct GuardEnvironment
{
    std::shared_ptr<GuardEngineCalls> engine;
    std::shared_ptr<PathPicker> pathPicker;
    /// Connects `trigger` to the automatic-scan timer (called on the main thread) and arms it.
    std::function<void(std::function<void()> trigger)> armAutoScanScheduler;
    /// Throws the first refusal of moving these files out of their place (`SafetyError`).
    std::function<void(const QList<QUrl>& targets)> validateBatch;

    std::shared_ptr<GuardLiveWatch> liveWatch;
    std::shared_ptr<GuardFileChecks> fileChecks;
    /// The dormant-grants audit and its reset; both block, so the controller calls them on
    /// the pool.
    std::function<DormantPermissionsReport(int thresholdDays)> auditDormantPermissions;
    std::function<bool(TCCPermissionCategory service, const QString& clientIdentifier)>
        resetDormantPermission;
    std::shared_ptr<GuardPreferences> preferences;
    /// Shows a desktop notification (main thread).
    std::function<void(const QString& title, const QString& body)> notify;
    std::shared_ptr<const GuardAuditReporter> auditReporter;
    std::shared_ptr<platform::FileRevealer> revealer;
    std::shared_ptr<UrlOpener> urlOpener;
    /// Opens a pane of the system settings by its link; false when nothing opened.
    std::function<bool(const QUrl& link)> openSettingsLink;
    /// Whether the desktop has a settings program those links open; screens hide their
    /// settings buttons without one.
    bool canOpenSettingsLinks = false;
    /// The lower-case SHA-256 of a file; throws when it cannot be read. Any thread.
    std::function<QString(const QString& path)> fileDigest;
    /// The folder the findings export writes to.
    std::function<QString()> desktopFolder;
    /// The user's downloads folder as the file-event sentinel reports it (links resolved).
    std::function<QString()> downloadsFolder;
    /// The stored file-reputation origin, when one is stored.
    std::function<std::optional<QString>()> virusTotalBaseSetting;
    /// Processes never to be ended from the process list: the desktop's own and ours.
    std::function<bool(const ProcessTreeNode& node)> isProtectedProcess;
    std::function<QDateTime()> now;

    static GuardEnvironment host();
    /// This desktop's rule for `isProtectedProcess`: a process the session needs, or one of ours.
    static bool isDesktopOrOwnProcess(const ProcessTreeNode& node);
};

} // namespace zelvix
