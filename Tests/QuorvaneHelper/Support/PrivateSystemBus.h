#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace zelvix::test {

/// A message bus of the test's own, configured like the system bus (the "system" type,
/// credentials by EXTERNAL authentication), reachable by every local user, so that the
/// daemon and polkit meet on it and never on the host's bus. Unlike `PrivateBus`, a
/// session-type bus for the test's own user, polkit's user and the unprivileged clients
/// reach this one. Stopped when destroyed.
class PrivateSystemBus
{
public:
    PrivateSystemBus();
    ~PrivateSystemBus();
    PrivateSystemBus(const PrivateSystemBus&) = delete;
    PrivateSystemBus& operator=(const PrivateSystemBus&) = delete;

    bool isRunning() const;
    /// The address to put in DBUS_SYSTEM_BUS_ADDRESS.
    QString address() const;
    /// Waits until a connection owns `name` on this bus, however long that takes on a busy
    /// machine; false once the bus is gone or `ownerMayCome` (the owner's process still
    /// running, say) answers false.
    bool waitForName(const QString& name, const std::function<bool()>& ownerMayCome = {}) const;

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_address;
};

} // namespace zelvix::test
