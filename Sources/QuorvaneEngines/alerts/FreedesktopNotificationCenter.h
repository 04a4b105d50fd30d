#pragma once

#include "alerts/NotificationCenter.h"

#include <QDBusConnection>
#include <QHash>
#include <QObject>

#include <deque>
#include <map>
#include <optional>

namespace zelvix {

/// The notification centre over org.freedesktop.Notifications. Actions of the request's
/// category become the notification's action pairs (identifier, title); the sound becomes
/// the "sound-name" hint "message-new-instant" or the "suppress-sound" hint. The server's
/// own numbers are kept per request identifier, so a request with a known identifier
/// replaces the notification on screen and can be closed again; a number is forgotten
/// when the server reports the notification closed. Bodies are escaped for servers that
/// read markup. Main thread only.
class FreedesktopNotificationCenter final : public QObject, public NotificationCenter
{
    Q_OBJECT

public:
    static constexpr const char* service = "org.freedesktop.Notifications";
    static constexpr const char* path = "/org/freedesktop/Notifications";
    static constexpr const char* interface = "org.freedesktop.Notifications";
    /// The sound-theme name played for the default notification sound.
    static constexpr const char* defaultSoundName = "message-new-instant";

    /// `connection` is normally the session bus; tests pass a private bus.
    explicit FreedesktopNotificationCenter(QDBusConnection connection, QObject* parent = nullptr);
    ~FreedesktopNotificationCenter() override;

    void setDelegate(NotificationCenterDelegate* delegate) override { m_delegate = delegate; }
    NotificationCenterDelegate* delegate() const override { return m_delegate; }
    void setNotificationCategories(const std::vector<NotificationCategory>& categories) override;
    void add(const NotificationRequest& request, Completion completion = {}) override;
    void removeDeliveredNotifications(const QStringList& identifiers) override;
    void getAuthorizationStatus(std::function<void(NotificationAuthorizationStatus)> answer) override;

    /// Identifiers of the notifications the server has taken (numbered) and not closed.
    QStringList deliveredIdentifiers() const;

private slots:
    void onActionInvoked(uint id, const QString& actionKey);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Delivered
    {
        NotificationRequest request;
        std::optional<uint> serverId;
        // Set when the request was withdrawn before the server gave it a number.
        bool withdrawn = false;
        quint64 generation = 0;
    };
    struct Pending
    {
        NotificationRequest request;
        Completion completion;
    };

    void send(const NotificationRequest& request, Completion completion);
    void onCapabilities(const QStringList& capabilities);
    void close(uint serverId);
    QStringList actionsFor(const QString& categoryIdentifier) const;
    std::map<QString, Delivered>::iterator findByServerId(uint id);

    QDBusConnection m_connection;
    NotificationCenterDelegate* m_delegate = nullptr;
    std::vector<NotificationCategory> m_categories;
    std::map<QString, Delivered> m_delivered;
    quint64 m_generation = 0;
    // Requests wait here until the server said whether it reads markup in bodies.
    enum class Capabilities { unknown, asking, known } m_capabilitiesState = Capabilities::unknown;
    bool m_bodyMarkup = false;
    std::deque<Pending> m_waiting;
};

} // namespace zelvix
