#include "LogindOnPrivateBus.h"

#include <atomic>

namespace zelvix::test {

LogindOnPrivateBus::LogindOnPrivateBus()
{
    static std::atomic<int> counter{0};
    const QString suffix = QString::number(++counter);
    m_serviceName = QStringLiteral("fake-logind-") + suffix;
    m_clientName = QStringLiteral("logind-client-") + suffix;
    if (m_bus.address().isEmpty()) {
        m_error = m_bus.error();
        return;
    }
    m_logind = new FakeLogind;
    m_logind->moveToThread(&m_thread);
    m_thread.start();
    QDBusConnection service = QDBusConnection::connectToBus(m_bus.address(), m_serviceName);
    if (!service.isConnected() ||
        !service.registerObject(QStringLiteral("/org/freedesktop/login1"), m_logind,
                                QDBusConnection::ExportAllSlots) ||
        !service.registerService(QStringLiteral("org.freedesktop.login1"))) {
        m_error = QStringLiteral("the fake logind could not take its name: ") + service.lastError().message();
        return;
    }
    if (!QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected())
        m_error = QStringLiteral("the client could not connect to the private bus");
}

LogindOnPrivateBus::~LogindOnPrivateBus()
{
    QDBusConnection::disconnectFromBus(m_clientName);
    QDBusConnection::disconnectFromBus(m_serviceName);
    m_thread.quit();
    m_thread.wait();
    delete m_logind;
}

bool LogindOnPrivateBus::prepareForSleep(bool start) const
{
    return FakeLogind::sendPrepareForSleep(service(), start);
}

} // namespace zelvix::test
