#pragma once

#include "maintenance/SmartDiskAlertKind.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

/// Checks once a minute whether the start-up volume runs short of space or the Trash has
/// grown large, and publishes one alert at a time with a ready-made message for the
/// low-disk banner. Posts no notifications and writes nothing. Lives on the main thread;
/// the free-space query, the Trash walk and the emptying run on the thread pool and
/// publish back here.
class SmartDiskNotificationMonitor : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    /// An alert is active.
    Q_PROPERTY(bool hasActiveAlert READ hasActiveAlert NOTIFY activeAlertChanged)
    /// The active alert; it means something only while `hasActiveAlert`.
    Q_PROPERTY(zelvix::SmartDiskAlertKinds::SmartDiskAlertKind activeAlert READ activeAlertKind NOTIFY
                   activeAlertChanged)
    /// The last alert's message; kept when the alert is cleared.
    Q_PROPERTY(QString alertMessage READ alertMessage NOTIFY alertMessageChanged)
    /// Set by the banner's dismiss button; never stored, so every launch starts false.
    Q_PROPERTY(bool isDismissedForSession READ isDismissedForSession WRITE setDismissedForSession NOTIFY
                   isDismissedForSessionChanged)

public:
    /// Where the monitor gets its facts and does its work. Called on pool threads.
    struct Services
    {
        /// Bytes available on a volume, or nothing when it cannot be asked.
        std::function<std::optional<std::int64_t>(const QString& volumePath)> availableBytes;
        /// The size of the Trash as `calculateTrashSize` measures it.
        std::function<std::int64_t()> trashSizeBytes;
        /// Empties the Trash; what cannot be removed stays, and is not reported.
        std::function<void()> emptyTrash;
        /// The removal sound; may be empty.
        std::function<void()> playRemovalSound;
        std::chrono::milliseconds interval = std::chrono::seconds(60);

        /// This host: the root volume, the user's Trash.
        static Services host();
    };

    /// What one check decided.
    struct Evaluation
    {
        std::optional<SmartDiskAlertKind> alert;
        /// The new message, or nothing to keep the current one.
        std::optional<QString> message;
        bool operator==(const Evaluation&) const = default;
    };

    static SmartDiskNotificationMonitor& shared();
    /// The same process-wide object for every QML engine, which never owns it.
    static SmartDiskNotificationMonitor* create(QQmlEngine*, QJSEngine*);
    /// Checks at once, then every `services.interval`.
    explicit SmartDiskNotificationMonitor(Services services, QObject* parent = nullptr);
    ~SmartDiskNotificationMonitor() override;

    std::optional<SmartDiskAlertKind> activeAlert() const { return m_activeAlert; }
    bool hasActiveAlert() const { return m_activeAlert.has_value(); }
    SmartDiskAlertKind activeAlertKind() const { return m_activeAlert.value_or(SmartDiskAlertKind::lowDiskSpace); }
    QString alertMessage() const { return m_alertMessage; }
    bool isDismissedForSession() const { return m_isDismissedForSession; }
    void setDismissedForSession(bool dismissed);
    void setActiveAlert(std::optional<SmartDiskAlertKind> alert);

    /// The banner's dismiss: no alert until the application starts again.
    Q_INVOKABLE void dismissForSession();
    /// One check; does nothing once dismissed for the session.
    Q_INVOKABLE void checkStatus();
    /// Empties the Trash, plays the removal sound, clears the alert, checks again.
    Q_INVOKABLE void emptyTrash();

    /// The rules of one check: low disk first (the Trash then not measured), else the Trash.
    static Evaluation evaluate(std::optional<std::int64_t> availableBytes,
                               const std::function<std::int64_t()>& trashSize);
    /// Everything under `folder` except hidden entries (hidden folders are not entered).
    static std::int64_t calculateTrashSize(const QString& folder);
    static QString lowDiskMessage(std::int64_t availableBytes);
    static QString heavyTrashMessage(std::int64_t trashBytes);

signals:
    void activeAlertChanged();
    void alertMessageChanged();
    void isDismissedForSessionChanged();
    /// A check's result has been applied (or dropped after a dismissal).
    void checkFinished();
    /// The Trash was emptied and the alert cleared.
    void trashEmptied();

private:
    void apply(const Evaluation& evaluation);
    void setAlertMessage(const QString& message);

    Services m_services;
    std::optional<SmartDiskAlertKind> m_activeAlert;
    QString m_alertMessage;
    bool m_isDismissedForSession = false;
    bool m_checkRunning = false;
    bool m_checkAgain = false;
    QTimer m_timer;
    QFuture<Evaluation> m_check;
    QFuture<void> m_emptying;
};

} // namespace zelvix
