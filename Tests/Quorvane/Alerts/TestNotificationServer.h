#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <vector>

namespace zelvix::test {

/// A small org.freedesktop.Notifications server on a private bus: it records every
/// notification, answers Notify with increasing numbers (or the number it replaces),
/// and can play the user's part by invoking an action or closing a notification.
/// Served from its own thread and connection.
class TestNotificationServer : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Shown
    {
        uint id = 0;
        QString appName;
        uint replacesId = 0;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    /// Starts serving on `busAddress` under the well-known name; check `isServing()`.
    explicit TestNotificationServer(const QString& busAddress,
                                    QStringList capabilities = defaultCapabilities());
    ~TestNotificationServer() override;

    static QStringList defaultCapabilities();

    bool isServing() const { return m_serving; }
    /// Every Notify call, in order.
    std::vector<Shown> shown() const;
    /// The last notification shown under `id`.
    std::optional<Shown> lastWithId(uint id) const;
    /// Numbers passed to CloseNotification, in order.
    std::vector<uint> closed() const;
    /// Notifications on screen (shown, neither closed nor answered).
    std::vector<uint> onScreen() const;

    /// The user pressed `actionKey` on notification `id`: ActionInvoked, then NotificationClosed
    /// with reason 2 (dismissed by the user), as desktop servers do.
    void invokeAction(uint id, const QString& actionKey);

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

private:
    void emitSignal(const char* name, const QVariantList& arguments);

    QString m_connectionName;
    QThread m_thread;
    QStringList m_capabilities;
    bool m_serving = false;
    mutable QMutex m_mutex;
    uint m_lastId = 0;
    std::vector<Shown> m_shown;
    std::vector<uint> m_closed;
    std::vector<uint> m_onScreen;
};

} // namespace zelvix::test
