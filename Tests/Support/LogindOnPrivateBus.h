#pragma once

#include "FakeLogind.h"
#include "PrivateBus.h"

#include <QDBusConnection>
#include <QString>
#include <QThread>

namespace zelvix::test {

/// A private bus with a fake logind on it, served from its own thread and connection so
/// a blocking call from the main thread is answered, and a second connection for the code
/// under test, as the application talks to the real service. Torn down when this goes.
class LogindOnPrivateBus
{
public:
    LogindOnPrivateBus();
    ~LogindOnPrivateBus();

    LogindOnPrivateBus(const LogindOnPrivateBus&) = delete;
    LogindOnPrivateBus& operator=(const LogindOnPrivateBus&) = delete;

    /// Empty when the bus, the fake and both connections are up; else what failed.
    const QString& error() const { return m_error; }
    FakeLogind& logind() const { return *m_logind; }
    const QString& address() const { return m_bus.address(); }
    /// The connection the fake is registered on.
    QDBusConnection service() const { return QDBusConnection(m_serviceName); }
    /// The connection the code under test uses.
    QDBusConnection client() const { return QDBusConnection(m_clientName); }
    /// Broadcasts PrepareForSleep as logind does: true before sleeping, false after waking.
    bool prepareForSleep(bool start) const;

private:
    PrivateBus m_bus;
    QThread m_thread;
    FakeLogind* m_logind = nullptr;
    QString m_serviceName;
    QString m_clientName;
    QString m_error;
};

} // namespace zelvix::test
