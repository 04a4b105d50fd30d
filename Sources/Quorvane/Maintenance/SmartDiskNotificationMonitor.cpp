/*
 * Decides from free space and Trash size which single alert the low-disk banner shows. Each check
 * copies the services to a pool thread, runs evaluate there and hands the result to apply, which
 * publishes it through the setters. One check runs at a time, and requests made meanwhile are
 * folded into one follow-up. Dismissing stops new checks and makes apply drop a result still under
 * way. Emptying the Trash also runs on the pool, then clears the alert and checks again.
 */
#include "SmartDiskNotificationMonitor.h"

#include "shared/BackgroundWork.h"
#include "texts/ByteSizes.h"
#include "FileTreeWalker.h"
#include "texts/Text.h"
#include "TrashService.h"
#include "WorkThreadPool.h"

#include <QQmlEngine>
#include <QStorageInfo>
#include <QtConcurrent/QtConcurrent>

namespace zelvix {
namespace {

// Both limits are decimal: a gigabyte here is 1,000,000,000 bytes.
constexpr double kLowDiskGigabytes = 15.0;
constexpr std::int64_t kHeavyTrashBytes = 5000000000;

} // namespace

SmartDiskNotificationMonitor::Services SmartDiskNotificationMonitor::Services::host()
{
    Services services;
    services.availableBytes = [](const QString& volumePath) -> std::optional<std::int64_t> {
        const QStorageInfo volume(volumePath);
        // With no answer for the volume, evaluate skips the low-disk rule and goes on to the
        // Trash.
        if (!volume.isValid() || !volume.isReady())
            return std::nullopt;
        return std::int64_t(volume.bytesAvailable());
    };
    services.trashSizeBytes = [] { return platform::TrashService::system().sizeBytes(true); };
    services.emptyTrash = [] { platform::TrashService::system().empty(); };
    return services;
}

SmartDiskNotificationMonitor& SmartDiskNotificationMonitor::shared()
{
    static auto* monitor = new SmartDiskNotificationMonitor(Services::host());
    return *monitor;
}

SmartDiskNotificationMonitor* SmartDiskNotificationMonitor::create(QQmlEngine*, QJSEngine*)
{
    SmartDiskNotificationMonitor* object = &shared();
    // Without this an engine could delete the object it was given, while shared() still hands it
    // out.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

SmartDiskNotificationMonitor::SmartDiskNotificationMonitor(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    // The first check runs now, because the timer fires only after a full interval.
    checkStatus();
    m_timer.setInterval(int(m_services.interval.count()));
    connect(&m_timer, &QTimer::timeout, this, &SmartDiskNotificationMonitor::checkStatus);
    m_timer.start();
}

SmartDiskNotificationMonitor::~SmartDiskNotificationMonitor()
{
    // The workers use the services; they must be done before those go.
    m_check.waitForFinished();
    m_emptying.waitForFinished();
}

void SmartDiskNotificationMonitor::setDismissedForSession(bool dismissed)
{
    if (m_isDismissedForSession == dismissed)
        return;
    m_isDismissedForSession = dismissed;
    emit isDismissedForSessionChanged();
}

void SmartDiskNotificationMonitor::setActiveAlert(std::optional<SmartDiskAlertKind> alert)
{
    if (m_activeAlert == alert)
        return;
    m_activeAlert = alert;
    emit activeAlertChanged();
}

void SmartDiskNotificationMonitor::setAlertMessage(const QString& message)
{
    if (m_alertMessage == message)
        return;
    m_alertMessage = message;
    emit alertMessageChanged();
}

void SmartDiskNotificationMonitor::dismissForSession()
{
    // The flag is set before the alert is cleared, so a listener that reacts to the change by
    // calling checkStatus starts nothing.
    setDismissedForSession(true);
    setActiveAlert(std::nullopt);
}

QString SmartDiskNotificationMonitor::lowDiskMessage(std::int64_t availableBytes)
{
    // For example, 12,340,000,000 bytes become 12.34 and are shown as 12.3.
    const double gigabytes = double(availableBytes) / 1000000000.0;
    return t("alertLowDiskBanner"_key, QString::number(gigabytes, 'f', 1));
}

QString SmartDiskNotificationMonitor::heavyTrashMessage(std::int64_t trashBytes)
{
    return t("alertHeavyTrashBanner"_key, ByteSizes::text(trashBytes, platform::ByteCountStyle::file));
}

std::int64_t SmartDiskNotificationMonitor::calculateTrashSize(const QString& folder)
{
    platform::WalkOptions options;
    options.skipHidden = true;
    return platform::FileTreeWalker::directorySize(folder, options);
}

SmartDiskNotificationMonitor::Evaluation
SmartDiskNotificationMonitor::evaluate(std::optional<std::int64_t> availableBytes,
                                       const std::function<std::int64_t()>& trashSize)
{
    // Exactly 15 GB raises no alert; 14.99 GB does. Returning here also spares the walk through
    // the Trash.
    if (availableBytes && double(*availableBytes) / 1000000000.0 < kLowDiskGigabytes)
        return {SmartDiskAlertKind::lowDiskSpace, lowDiskMessage(*availableBytes)};
    const std::int64_t trash = trashSize ? trashSize() : 0;
    // Exactly 5 GB is still no alert. The missing message makes apply keep the previous text.
    if (trash <= kHeavyTrashBytes)
        return {std::nullopt, std::nullopt};
    return {SmartDiskAlertKind::heavyTrash, heavyTrashMessage(trash)};
}

void SmartDiskNotificationMonitor::checkStatus()
{
    if (m_isDismissedForSession)
        return;
    if (m_checkRunning) {
        // However many requests arrive during a check, they lead to one further check, started by
        // apply.
        m_checkAgain = true;
        return;
    }
    m_checkRunning = true;
    // The worker gets its own copy and does not touch the monitor's members.
    const Services services = m_services;
    m_check = QtConcurrent::run(&platform::workThreadPool(), [services] {
        const auto available =
            services.availableBytes ? services.availableBytes(QStringLiteral("/")) : std::nullopt;
        return evaluate(available, services.trashSizeBytes);
    });
    BackgroundWork::whenDone(m_check, this, [this](QFuture<Evaluation> finished) {
        // A future that ended without a result counts as an empty evaluation, which clears the
        // alert. Calling apply even then matters, because it resets m_checkRunning; otherwise
        // every later check would only be queued.
        apply(finished.resultCount() > 0 ? finished.result() : Evaluation{});
    });
}

void SmartDiskNotificationMonitor::apply(const Evaluation& evaluation)
{
    // Must be reset before the follow-up below, or checkStatus would take this check for one still
    // running.
    m_checkRunning = false;
    if (!m_isDismissedForSession) {
        setActiveAlert(evaluation.alert);
        if (evaluation.message)
            setAlertMessage(*evaluation.message);
    }
    emit checkFinished();
    if (m_checkAgain) {
        m_checkAgain = false;
        checkStatus();
    }
}

void SmartDiskNotificationMonitor::emptyTrash()
{
    const auto empty = m_services.emptyTrash;
    m_emptying = QtConcurrent::run(&platform::workThreadPool(), [empty] {
        if (empty)
            empty();
    });
    BackgroundWork::whenDone(m_emptying, this, [this](QFuture<void>) {
        if (m_services.playRemovalSound)
            m_services.playRemovalSound();
        setActiveAlert(std::nullopt);
        // Measures afresh, so the alert returns if the Trash is still too large or space is short.
        // If a check begun before the emptying is still running, this queues another whose result
        // replaces the outdated one. trashEmptied does not wait for either.
        checkStatus();
        emit trashEmptied();
    });
}

} // namespace zelvix
