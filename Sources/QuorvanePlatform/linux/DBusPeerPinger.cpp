#include "DBusPeerPinger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTimer>

namespace zelvix::platform {

DBusPeerPinger::DBusPeerPinger(QDBusConnection connection, std::chrono::milliseconds giveUpAfter)
    : m_connection(std::move(connection)), m_giveUpAfter(giveUpAfter)
{
}

ApplicationPinger& DBusPeerPinger::system()
{
    static DBusPeerPinger pinger;
    return pinger;
}

void DBusPeerPinger::ping(const QString& busName, std::function<void()> answered)
{
    if (busName.isEmpty() || !m_connection.isConnected()) {
        // Nothing can be asked: that is an answer, not silence.
        QTimer::singleShot(0, [answered = std::move(answered)] { answered(); });
        return;
    }
    const QDBusMessage request = QDBusMessage::createMethodCall(
        busName, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    const QDBusPendingCall call = m_connection.asyncCall(request, int(m_giveUpAfter.count()));
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         const QDBusMessage reply = finished->reply();
                         const QString error = reply.errorName();
                         // Our own give-up is not the application's answer.
                         if (error != QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
                             error != QLatin1String("org.freedesktop.DBus.Error.Timeout"))
                             answered();
                         finished->deleteLater();
                     });
}

} // namespace zelvix::platform
