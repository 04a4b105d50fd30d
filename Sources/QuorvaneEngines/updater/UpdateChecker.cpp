/*
 * Holds the last update record read from the feed and judges it anew each time an available update
 * is asked for. Timer ticks and system wakes both enter through checkIfDue, which starts a check
 * or considers a reminder; a check's result goes through finishCheck, which stores the record,
 * notifies and answers the caller. performUpdate passes the available record to the installer,
 * first to download and prepare, then to install, and mirrors the installer's stages into its own
 * state. Screens follow stateChanged, emitted once the new state is in place, and then read the
 * accessors.
 */
#include "updater/UpdateChecker.h"

#include "updater/AppVersion.h"
#include "alerts/NotificationCenter.h"
#include "preferences/Settings.h"
#include "SystemSleepNotifier.h"
#include "texts/Text.h"
#include "updater/UpdateFeedRead.h"
#include "updater/UpdateInstaller.h"
#include "updater/UpdateTransportFailure.h"
#include "UpdaterBuildSettings.h"

#include <QNetworkAccessManager>

namespace zelvix {
namespace {

/// Whether `interval` seconds have passed since `last`. A check date in the future (the clock
/// was set back) counts as due, so a wrong clock cannot silence checks for as long as it is
/// wrong; the reminder keeps waiting, as the next check sets its date anew.
bool isDue(const std::optional<QDateTime>& last, const QDateTime& now, int interval, bool futureIsDue)
{
    // A date that was never stored, or cannot be read as one, counts as due, so a first run checks
    // at once.
    if (!last || !last->isValid())
        return true;
    if (*last > now)
        return futureIsDue;
    // The bound is inclusive: with an interval of 86,400, a date 86,399 seconds old is not yet due
    // and one 86,400 seconds old is.
    return last->secsTo(now) >= interval;
}

// The replacement is held weakly: when it is destroyed the pointer turns null, and shared()
// answers the application's own checker again instead of a dangling one.
QPointer<UpdateChecker>& sharedReplacement()
{
    static QPointer<UpdateChecker> replacement;
    return replacement;
}

} // namespace

QUrl UpdateChecker::manifestURL()
{
    const QString host = QStringLiteral(ZELVIX_UPDATE_FEED_HOST);
    if (host.isEmpty())
        return {};
    return QUrl(QStringLiteral("https://") + host + QStringLiteral("/updates.json"), QUrl::StrictMode);
}

QString UpdateChecker::noFeedDescription()
{
    return t("updateCheckNoFeed"_key);
}

QString UpdateChecker::invalidResponseDescription()
{
    return t("updateCheckInvalidResponse"_key);
}

QString UpdateChecker::noUpdateAvailableDescription()
{
    return t("updateCheckNoneAvailable"_key);
}

UpdateChecker::Environment UpdateChecker::Environment::system()
{
    Environment environment;
    environment.manifestURL = UpdateChecker::manifestURL();
    environment.settings = &Settings::shared();
    environment.notifications = &NotificationCenter::current();
    environment.installer = &UpdateInstaller::shared();
    environment.now = [] { return QDateTime::currentDateTimeUtc(); };
    environment.runningVersion = AppVersion::current();
    // Only the wake matters here: the sleep side's one delay lock is the coordinator's.
    environment.makeSleepNotifier = [] { return platform::SystemSleepNotifier::systemWithoutDelay(); };
    return environment;
}

UpdateChecker::UpdateChecker(Environment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)),
      m_network(std::make_unique<QNetworkAccessManager>())
{
}

// Defined here rather than in the header, where the network manager and the sleep notifier are
// only forward declared: the unique pointers need the complete types to delete them.
UpdateChecker::~UpdateChecker() = default;

UpdateChecker& UpdateChecker::shared()
{
    if (UpdateChecker* replacement = sharedReplacement())
        return *replacement;
    // Created on the first call that finds no replacement and never deleted, so it is not torn
    // down among the other statics at exit.
    static UpdateChecker* checker = new UpdateChecker(Environment::system());
    return *checker;
}

void UpdateChecker::setShared(UpdateChecker* checker)
{
    sharedReplacement() = checker;
}

std::optional<UpdateManifest> UpdateChecker::availableUpdate() const
{
    if (!m_latestManifest)
        return std::nullopt;
    // Skipping covers exactly one version: with 2.1 skipped, a later record of 2.2 is offered
    // again. The setting is read on every call, so a skip takes effect without a new check.
    if (m_environment.settings->skippedUpdateVersion() == m_latestManifest->version)
        return std::nullopt;
    if (AppVersion::isNewer(m_latestManifest->version, m_environment.runningVersion) &&
        m_latestManifest->isSystemCompatible())
        return m_latestManifest;
    return std::nullopt;
}

void UpdateChecker::start()
{
    // The timer doubles as the started flag, so a second call neither arms another timer nor
    // connects the wake twice.
    if (m_timer)
        return;
    m_timer = new QTimer(this);
    m_timer->setInterval(pollIntervalMilliseconds);
    connect(m_timer, &QTimer::timeout, this, &UpdateChecker::checkIfDue);
    m_timer->start();
    // Both an empty factory and a null notifier are accepted; checks then depend on the timer
    // alone.
    if (m_environment.makeSleepNotifier) {
        m_sleepNotifier = m_environment.makeSleepNotifier();
        if (m_sleepNotifier) {
            connect(m_sleepNotifier.get(), &platform::SystemSleepNotifier::didWake, this,
                    &UpdateChecker::checkIfDue);
            m_sleepNotifier->start();
        }
    }
    checkIfDue();
}

void UpdateChecker::checkIfDue()
{
    Settings& settings = *m_environment.settings;
    if (!settings.autoUpdateCheckEnabled())
        return;
    // The last date moves only when a check succeeds, so after a failure the next hourly tick or
    // wake tries again instead of waiting a day.
    if (!isDue(settings.lastUpdateCheckDate(), m_environment.now(), checkIntervalSeconds, true)) {
        remindIfStillPending();
        return;
    }
    checkNow(CheckReason::scheduled);
}

void UpdateChecker::remindIfStillPending()
{
    const std::optional<UpdateManifest> update = availableUpdate();
    if (!update)
        return;
    Settings& settings = *m_environment.settings;
    // The reminder date is also set when a check announces an update, so that notice and this
    // reminder keep a day's distance. A date in the future passes false here and holds the
    // reminder back.
    if (!isDue(settings.lastUpdateReminderDate(), m_environment.now(), reminderIntervalSeconds, false))
        return;
    notifyUpdateAvailable(*update);
    settings.setLastUpdateReminderDate(m_environment.now());
}

void UpdateChecker::notifyUpdateAvailable(const UpdateManifest& manifest)
{
    NotificationRequest request;
    // The identifier depends on the version alone, so the first notice and later reminders of one
    // version carry the same one.
    request.identifier = QStringLiteral("update-available-") + manifest.version;
    request.content.title = t("updateAvailableTitle"_key);
    request.content.body = t("updateAvailableBody"_key, manifest.version);
    m_environment.notifications->add(request);
}

void UpdateChecker::checkNow(CheckReason reason, std::function<void(const UpdateCheckResult&)> completion)
{
    ++m_checking;
    // The previous error goes at the start of any check, a scheduled one included, even though
    // only a user's check can set a new one.
    m_lastCheckError.reset();
    emit stateChanged();
    if (m_environment.manifestURL.isEmpty()) {
        // This path ends before checkNow returns, so the completion runs inside the caller's own
        // call.
        finishCheck(reason, {std::nullopt, noFeedDescription()}, completion);
        return;
    }
    UpdateFeedRead::start(
        *m_network, m_environment.network, m_environment.manifestURL, this,
        [this, reason, completion = std::move(completion)](const UpdateFeedRead::Outcome& read) {
            UpdateCheckResult result;
            // Headers alone are no answer: a feed that stalls after them ends cancelled by the
            // transfer time-out, with a status, and must read as the time-out it is.
            const bool answered =
                read.error == QNetworkReply::NoError || UpdateTransportFailure::isHttpAnswer(read.error);
            // The read's own limits are judged first, then transport errors, then the status; the
            // body is decoded only after all three pass. A status of 304, for instance, arrives
            // without a network error but still ends as an unexpected response.
            if (read.cut == UpdateFeedRead::Cut::pastDeadline) {
                result.error = t("updateErrorTimedOut"_key);
            } else if (read.cut == UpdateFeedRead::Cut::tooLarge) {
                // Far longer than any record: whatever it holds, it is not one.
                result.error = t("updateErrorUnreadableFeed"_key);
            } else if (!answered) {
                result.error = UpdateTransportFailure::describe(read.error);
            } else if (!read.status.isValid() || read.status.toInt() < 200 || read.status.toInt() > 299) {
                result.error = invalidResponseDescription();
            } else {
                try {
                    result.manifest = UpdateManifest::decode(read.body);
                } catch (const UpdateManifestError&) {
                    result.error = t("updateErrorUnreadableFeed"_key);
                }
            }
            finishCheck(reason, result, completion);
        });
}

void UpdateChecker::finishCheck(CheckReason reason, const UpdateCheckResult& result,
                                const std::function<void(const UpdateCheckResult&)>& completion)
{
    Settings& settings = *m_environment.settings;
    if (result.manifest) {
        // Stored only for a record that could be decoded, as this date decides when checkIfDue
        // fetches again.
        settings.setLastUpdateCheckDate(m_environment.now());
        // Must come before availableUpdate, which judges this field and would otherwise announce
        // on the strength of the previous record.
        m_latestManifest = result.manifest;
        if (const std::optional<UpdateManifest> update = availableUpdate()) {
            notifyUpdateAvailable(*update);
            settings.setLastUpdateReminderDate(m_environment.now());
        }
    } else if (reason == CheckReason::user) {
        m_lastCheckError = result.error;
    }
    m_checking = 0;
    emit stateChanged();
    // Called last, so a completion that reads the accessors finds the finished state.
    if (completion)
        completion(result);
}

void UpdateChecker::performUpdate(std::function<void(const UpdateProgress&)> progress,
                                  std::function<void(const std::optional<QString>& error)> completion)
{
    // A call during a run is dropped: neither of its callbacks is ever called. Otherwise both must
    // be set, as they are called without the test that checkNow makes for its completion.
    if (m_updating)
        return;
    const std::optional<UpdateManifest> update = availableUpdate();
    if (!update) {
        completion(noUpdateAvailableDescription());
        return;
    }
    m_updating = true;
    m_updateError.reset();
    m_updateProgress = UpdateProgress::downloading(0);
    emit stateChanged();
    progress(*m_updateProgress);

    UpdateInstaller& installer = *m_environment.installer;
    m_progressBridge =
        connect(&installer, &UpdateInstaller::stateChanged, this, [this, &installer, progress] {
            // The installer's signal also fires for changes that are not a new stage, so a missing
            // or equal stage is passed over and progress is called only when the value differs.
            if (const std::optional<UpdateProgress> stage = installer.stagedProgress();
                stage && stage != m_updateProgress) {
                m_updateProgress = stage;
                emit stateChanged();
                progress(*stage);
            }
        });
    // Shared by both ends of a run, a failed preparation and the end of the install. The bridge is
    // cut first, so later installer changes no longer reach this run's progress callback. An error
    // clears the stage, while success leaves the last one readable.
    auto finish = [this, completion](const std::optional<UpdateInstallError>& error) {
        disconnect(m_progressBridge);
        if (error) {
            m_updateProgress.reset();
            m_updateError = error->description();
        }
        m_updating = false;
        emit stateChanged();
        completion(error ? std::optional<QString>(error->description()) : std::nullopt);
    };
    installer.downloadAndPrepare(
        *update, [&installer, finish](const QString& bundle, const std::optional<UpdateInstallError>& error) {
            if (error) {
                finish(error);
                return;
            }
            installer.installAsync(bundle, finish);
        });
}

void UpdateChecker::showPreview(const UpdateManifest& manifest, std::optional<UpdateProgress> progress,
                                std::optional<QString> error)
{
    m_latestManifest = manifest;
    // With a stage given, the preview counts as a running update, so performUpdate does nothing
    // until a preview without a stage clears the flag.
    m_updating = progress.has_value();
    m_updateProgress = std::move(progress);
    m_updateError = std::move(error);
    emit stateChanged();
}

} // namespace zelvix
