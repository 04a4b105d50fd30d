/*
 * Implements the desktop notification service on a bus the test supplies, and keeps a record of
 * what clients show and close. Calls from the bus run on the server's own thread while the test
 * reads the records from another, so the records are guarded by a mutex and handed out as copies.
 * Notify puts an id on screen; CloseNotification or a played user action takes it off and sends
 * the matching signals.
 */
#include "TestNotificationServer.h"

#include <QDBusMessage>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

namespace zelvix::test {

TestNotificationServer::TestNotificationServer(const QString& busAddress, QStringList capabilities)
    : m_capabilities(std::move(capabilities))
{
    // Qt keeps bus connections by name for the whole process, so each server needs its own name to
    // get its own connection.
    static std::atomic<int> counter{0};
    m_connectionName = QStringLiteral("test-notification-server-") + QString::number(++counter);
    QDBusConnection connection = QDBusConnection::connectToBus(busAddress, m_connectionName);
    // An early return leaves m_serving false and the thread unstarted; the destructor copes with
    // both.
    if (!connection.isConnected())
        return;
    m_thread.start();
    // Moved before registration, so that from the first call on the slots run on the server
    // thread. Otherwise a test blocking its own thread on a reply would keep the server from
    // answering.
    moveToThread(&m_thread);
    // The object is registered before the name, so a client that waits for the name finds the
    // object in place. If the object cannot be registered, the name is not requested. The slot
    // names are the method names seen on the bus and must keep their spelling.
    m_serving = connection.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                                          QDBusConnection::ExportAllSlots) &&
                connection.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

TestNotificationServer::~TestNotificationServer()
{
    {
        // The inner scope ends this copy before the disconnect, because Qt closes a connection
        // only when its last copy is gone.
        QDBusConnection connection(m_connectionName);
        connection.unregisterService(QStringLiteral("org.freedesktop.Notifications"));
        connection.unregisterObject(QStringLiteral("/org/freedesktop/Notifications"));
    }
    QDBusConnection::disconnectFromBus(m_connectionName);
    m_thread.quit();
    // The thread must have ended before its QThread member is destroyed, as Qt aborts on
    // destroying a running one.
    m_thread.wait();
}

QStringList TestNotificationServer::defaultCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")};
}

std::vector<TestNotificationServer::Shown> TestNotificationServer::shown() const
{
    QMutexLocker lock(&m_mutex);
    return m_shown;
}

std::optional<TestNotificationServer::Shown> TestNotificationServer::lastWithId(uint id) const
{
    QMutexLocker lock(&m_mutex);
    // An id occurs several times when a notification was replaced, so the search goes from the
    // newest back.
    for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
        if (it->id == id)
            return *it;
    return std::nullopt;
}

std::vector<uint> TestNotificationServer::closed() const
{
    QMutexLocker lock(&m_mutex);
    return m_closed;
}

std::vector<uint> TestNotificationServer::onScreen() const
{
    QMutexLocker lock(&m_mutex);
    return m_onScreen;
}

void TestNotificationServer::emitSignal(const char* name, const QVariantList& arguments)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                                     QStringLiteral("org.freedesktop.Notifications"),
                                                     QString::fromLatin1(name));
    signal.setArguments(arguments);
    // Finds the open connection by name, so it serves both the test's thread, through
    // invokeAction(), and the server thread, through CloseNotification().
    QDBusConnection(m_connectionName).send(signal);
}

void TestNotificationServer::invokeAction(uint id, const QString& actionKey)
{
    {
        QMutexLocker lock(&m_mutex);
        // Taken off the screen before the signals go out, so a client that reacts by replacing
        // this id is given a new one.
        m_onScreen.erase(std::remove(m_onScreen.begin(), m_onScreen.end(), id), m_onScreen.end());
    }
    emitSignal("ActionInvoked", {id, actionKey});
    // The reason is written as unsigned because the variant's type decides the type sent on the
    // bus, and this signal carries two unsigned numbers.
    emitSignal("NotificationClosed", {id, 2u});
}

uint TestNotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int expireTimeout)
{
    Q_UNUSED(appIcon);
    QMutexLocker lock(&m_mutex);
    uint id = replacesId;
    // An id is reused only while it is on screen. With last id 2 and only 1 on screen, replacing 1
    // returns 1, while replacing 2 returns 3. Counting starts at 1, since 0 means that nothing is
    // replaced.
    if (id == 0 || std::find(m_onScreen.begin(), m_onScreen.end(), id) == m_onScreen.end())
        id = ++m_lastId;
    if (std::find(m_onScreen.begin(), m_onScreen.end(), id) == m_onScreen.end())
        m_onScreen.push_back(id);
    // Keeps the requested replacesId beside the id actually given, so a test can tell a
    // replacement from a fresh notification.
    m_shown.push_back({id, appName, replacesId, summary, body, actions, hints, expireTimeout});
    return id;
}

void TestNotificationServer::CloseNotification(uint id)
{
    bool wasOnScreen = false;
    {
        QMutexLocker lock(&m_mutex);
        // Recorded even for an id that is not on screen, but the signal below goes out only when
        // something was really closed.
        m_closed.push_back(id);
        auto it = std::find(m_onScreen.begin(), m_onScreen.end(), id);
        wasOnScreen = it != m_onScreen.end();
        if (wasOnScreen)
            m_onScreen.erase(it);
    }
    // Reason 3 stands for a close requested through CloseNotification. The signal is sent after
    // the lock is released.
    if (wasOnScreen)
        emitSignal("NotificationClosed", {id, 3u});
}

QStringList TestNotificationServer::GetCapabilities()
{
    // Needs no lock, since the list is not changed after construction.
    return m_capabilities;
}

// Qt sends the return value as the first reply argument and the reference parameters after it, so
// the reply reads name, vendor, version, specification version.
QString TestNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("Zelvix tests");
    version = QStringLiteral("1.0");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("test-notification-server");
}

} // namespace zelvix::test
