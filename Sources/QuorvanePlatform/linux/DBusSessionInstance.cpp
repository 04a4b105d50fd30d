#include "DBusSessionInstance.h"

#include "FreedesktopApplicationObject.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace zelvix::platform {

const QString DBusSessionInstance::applicationName = QStringLiteral("com.zelvix.Zelvix");

QString DBusSessionInstance::objectPath(const QString& name)
{
    return QLatin1Char('/') + QString(name).replace(QLatin1Char('.'), QLatin1Char('/'));
}

SessionInstance& SessionInstance::application()
{
    static auto* instance =
        new DBusSessionInstance(QDBusConnection::sessionBus(), DBusSessionInstance::applicationName);
    return *instance;
}

DBusSessionInstance::DBusSessionInstance(QDBusConnection connection, QString name, QObject* parent)
    : SessionInstance(parent), m_connection(std::move(connection)), m_name(std::move(name))
{
}

DBusSessionInstance::~DBusSessionInstance()
{
    release();
}

bool DBusSessionInstance::release()
{
    if (m_role != Role::primary)
        return false;
    m_connection.unregisterService(m_name);
    m_connection.unregisterObject(objectPath(m_name));
    delete m_served;
    m_served = nullptr;
    m_role.reset();
    return true;
}

SessionInstance::Role DBusSessionInstance::claim()
{
    if (m_role && *m_role != Role::secondary)
        return *m_role;
    QDBusConnectionInterface* bus = m_connection.isConnected() ? m_connection.interface() : nullptr;
    if (!bus) {
        m_role = Role::alone;
        return *m_role;
    }
    if (!m_served) {
        // Served before the name is ours, so that a launch that finds the name finds the
        // object behind it too.
        auto* served = new FreedesktopApplicationObject(this);
        connect(served, &FreedesktopApplicationObject::activated, this, &SessionInstance::activationRequested);
        if (!m_connection.registerObject(objectPath(m_name), served, QDBusConnection::ExportScriptableSlots)) {
            delete served;
            m_role = Role::alone;
            return *m_role;
        }
        m_served = served;
    }
    // Never queued: a copy that waits in line for the name would start a second set of
    // everything the moment the first one ends.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus->registerService(m_name, QDBusConnectionInterface::DontQueueService,
                             QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid())
        m_role = Role::alone;
    else if (reply.value() == QDBusConnectionInterface::ServiceRegistered)
        m_role = Role::primary;
    else
        m_role = Role::secondary;
    if (m_role != Role::primary) {
        m_connection.unregisterObject(objectPath(m_name));
        delete m_served;
        m_served = nullptr;
    }
    return *m_role;
}

bool DBusSessionInstance::activatePrimary()
{
    if (m_role != Role::secondary)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(m_name, objectPath(m_name),
                                                       QStringLiteral("org.freedesktop.Application"),
                                                       QStringLiteral("Activate"));
    call << QVariantMap();
    // Without auto-start: a name nobody holds any more must not start anything on our behalf.
    call.setAutoStartService(false);
    const QDBusMessage reply = m_connection.call(call, QDBus::Block);
    return reply.type() == QDBusMessage::ReplyMessage;
}

} // namespace zelvix::platform
