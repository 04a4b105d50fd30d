#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zelvix::test {

/// The real helper daemon, started in test mode on a private socket and a private root,
/// with stand-in tools written by the test. Killed when destroyed.
class TestDaemon
{
public:
    TestDaemon();
    ~TestDaemon();

    /// The folder that stands for "/" for the daemon.
    QString root() const;
    QString socketPath() const;
    /// A path under the root for a system path ("/usr/sbin/purge").
    QString hostPath(const QString& systemPath) const;

    /// Whether the daemon can admit any client in this run. It reads the files a client
    /// maps, and the memory map of a client that is not dumpable, only with root's
    /// privileges, as installed; a test mode run by another user admits nobody.
    static bool canAdmitClients();
    static constexpr const char* cannotAdmitClientsReason =
        "the daemon checks what a client runs only with root's privileges";

    /// Names the one executable the daemon serves (the record the installer writes).
    void trust(const QString& executablePath);
    /// Names this test program as the application, lays its file out as the installer
    /// lays out the application (mode 0711) and makes this process, like the application,
    /// not dumpable, so the daemon serves it.
    void trustThisTestProgram();
    /// Lets processes of other users reach the running daemon's socket.
    void openToOtherUsers();
    /// Writes an executable shell script at a system path under the root.
    void addTool(const QString& systemPath, const QByteArray& script);
    /// Writes a file at a system path under the root, creating its folders.
    void writeFile(const QString& systemPath, const QByteArray& content);

    /// The system bus on which the daemon asks polkit; by default the bus of the test
    /// program's shared polkit (`TestPolkit::shared()`), which authorises root as the
    /// installed policy does.
    void useSystemBus(const QString& address);

    /// Starts the daemon and waits until it accepts connections.
    bool start(const QStringList& extraArguments = {});
    /// Ends it at once, as a crash or `kill -9` would.
    void kill();
    bool isRunning() const;

    /// The daemon executable the build placed in the application bundle.
    static QString executable();
    /// This test program's own executable, as the kernel sees it.
    static QString ownExecutable();

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QString m_systemBus;
};

} // namespace zelvix::test
