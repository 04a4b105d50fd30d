#pragma once

#include "updater/UpdateInstallError.h"
#include "updater/UpdateManifest.h"
#include "updater/UpdateNetwork.h"
#include "updater/UpdateProgress.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;

namespace zelvix {

class NotificationCenter;
class Settings;
class UpdateInstaller;

namespace platform {
class SystemSleepNotifier;
}

/// Why a check runs: a scheduled check keeps its failure to itself, a user's check shows it.
enum class CheckReason { scheduled, user };

/// The result of one feed check: the record, or the failure's description.
struct UpdateCheckResult
{
    std::optional<UpdateManifest> manifest;
    QString error;
};

/// The application's update service: looks at the feed at most daily (and on request),
/// keeps the last record, reminds of a pending update at most daily, and runs a complete
/// update through the installer. Main thread.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    static constexpr int checkIntervalSeconds = 86'400;
    static constexpr int reminderIntervalSeconds = 86'400;
    static constexpr int pollIntervalMilliseconds = 3'600'000;

    struct Environment
    {
        /// The feed; an empty address makes every check fail at once without sending anything.
        QUrl manifestURL;
        UpdateNetwork network;
        Settings* settings = nullptr;
        NotificationCenter* notifications = nullptr;
        UpdateInstaller* installer = nullptr;
        std::function<QDateTime()> now;
        QString runningVersion;
        /// Makes the wake notifier that `start()` listens to.
        std::function<std::unique_ptr<platform::SystemSleepNotifier>()> makeSleepNotifier;

        static Environment system();
    };

    /// "https://<build-time host>/updates.json"; empty when the build names no host.
    static QUrl manifestURL();
    /// The text of a check that cannot go anywhere.
    static QString noFeedDescription();
    /// "The update feed returned an unexpected response."
    static QString invalidResponseDescription();
    /// "No update is currently available."
    static QString noUpdateAvailableDescription();

    explicit UpdateChecker(Environment environment, QObject* parent = nullptr);
    ~UpdateChecker() override;

    /// The application's checker: the one given to `setShared`, else its own over the system
    /// environment.
    static UpdateChecker& shared();
    /// Makes `checker` the one `shared()` answers, for screens made from now on (a test's
    /// checker over its own feed); null brings back the application's own. Main thread.
    static void setShared(UpdateChecker* checker);

    bool isChecking() const { return m_checking > 0; }
    const std::optional<UpdateManifest>& latestManifest() const { return m_latestManifest; }
    const std::optional<QString>& lastCheckError() const { return m_lastCheckError; }
    bool isUpdating() const { return m_updating; }
    const std::optional<UpdateProgress>& updateProgress() const { return m_updateProgress; }
    const std::optional<QString>& updateError() const { return m_updateError; }
    /// The last record when it is newer than the running version, compatible and not skipped.
    std::optional<UpdateManifest> availableUpdate() const;
    UpdateInstaller& installer() const { return *m_environment.installer; }

    /// Arms the hourly timer and the wake listener and runs the due check; once only.
    void start();
    bool isStarted() const { return m_timer != nullptr; }
    /// Fetches the feed now; `completion` (optional) gets the result on the main thread.
    void checkNow(CheckReason reason, std::function<void(const UpdateCheckResult&)> completion = {});
    /// The due check that the timer and wake run: a check when a day has passed since the
    /// last one, otherwise the reminder.
    void checkIfDue();
    /// Downloads, verifies and installs the available update.
    void performUpdate(std::function<void(const UpdateProgress&)> progress,
                       std::function<void(const std::optional<QString>& error)> completion);

    /// Shows a record and a run's state without any network, for the screenshot run: the
    /// record as the last check's, and the given stage or error of an update.
    void showPreview(const UpdateManifest& manifest, std::optional<UpdateProgress> progress,
                     std::optional<QString> error);

signals:
    void stateChanged();

private:
    void remindIfStillPending();
    void notifyUpdateAvailable(const UpdateManifest& manifest);
    void finishCheck(CheckReason reason, const UpdateCheckResult& result,
                     const std::function<void(const UpdateCheckResult&)>& completion);

    Environment m_environment;
    std::unique_ptr<QNetworkAccessManager> m_network;
    QTimer* m_timer = nullptr;
    std::unique_ptr<platform::SystemSleepNotifier> m_sleepNotifier;
    int m_checking = 0;
    std::optional<UpdateManifest> m_latestManifest;
    std::optional<QString> m_lastCheckError;
    bool m_updating = false;
    std::optional<UpdateProgress> m_updateProgress;
    std::optional<QString> m_updateError;
    QMetaObject::Connection m_progressBridge;
};

} // namespace zelvix
