#include "DBusPeerPinger.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QTimer>

#include <algorithm>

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

namespace {

QDBusMessage pingRequest(const QString& busName)
{
    return QDBusMessage::createMethodCall(busName, QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.Peer"),
                                          QStringLiteral("Ping"));
}

/// Silence ends in one of these: the bus's or our own give-up.
bool isSilence(const QDBusMessage& reply)
{
    const QString error = reply.errorName();
    return reply.type() == QDBusMessage::ErrorMessage &&
           (error == QLatin1String("org.freedesktop.DBus.Error.NoReply") ||
            error == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
}

} // namespace

bool DBusPeerPinger::answersWithin(const QString& busName, std::chrono::milliseconds timeout)
{
    if (busName.isEmpty() || !m_connection.isConnected())
        return true;
    const QDBusMessage reply = m_connection.call(pingRequest(busName), QDBus::Block, int(std::max<qint64>(timeout.count(), 1)));
    return !isSilence(reply);
}

void DBusPeerPinger::ping(const QString& busName, std::function<void()> answered)
{
    if (busName.isEmpty() || !m_connection.isConnected()) {
        // Nothing can be asked: that is an answer, not silence.
        QTimer::singleShot(0, [answered = std::move(answered)] { answered(); });
        return;
    }
    const QDBusPendingCall call = m_connection.asyncCall(pingRequest(busName), int(m_giveUpAfter.count()));
    auto* watcher = new QDBusPendingCallWatcher(call);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [answered = std::move(answered)](QDBusPendingCallWatcher* finished) {
                         // Our own give-up is not the application's answer.
                         if (!isSilence(finished->reply()))
                             answered();
                         finished->deleteLater();
                     });
}

} // namespace zelvix::platform
