#pragma once

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zelvix::test {

/// A message bus of the test's own: a dbus-daemon on a socket in a temporary folder,
/// open to every name, stopped when this goes.
class PrivateBus
{
public:
    PrivateBus();
    ~PrivateBus();

    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    /// The bus address; empty when the daemon did not start.
    const QString& address() const { return m_address; }
    /// What went wrong when `address()` is empty.
    const QString& error() const { return m_error; }

    /// Waits until every asynchronous call `caller` watches has its answer. A reply still
    /// on its way when a connection closes is lost inside libdbus, and the leak checker
    /// would count it against the test.
    static bool answersArrived(const QObject& caller);

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_error;
};

} // namespace zelvix::test
