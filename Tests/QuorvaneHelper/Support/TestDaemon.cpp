#include "TestDaemon.h"

#include "PacketSocket.h"
#include "TestPolkit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::test {

TestDaemon::TestDaemon() : m_folder(QDir::tempPath() + QStringLiteral("/zelvix-helper-XXXXXX"))
{
    QDir(m_folder.path()).mkpath(QStringLiteral("root"));
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

TestDaemon::~TestDaemon()
{
    kill();
}

QString TestDaemon::root() const
{
    return m_folder.path() + QStringLiteral("/root");
}

QString TestDaemon::socketPath() const
{
    return m_folder.path() + QStringLiteral("/helper.sock");
}

QString TestDaemon::hostPath(const QString& systemPath) const
{
    return root() + systemPath;
}

void TestDaemon::writeFile(const QString& systemPath, const QByteArray& content)
{
    const QString path = hostPath(systemPath);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

void TestDaemon::trust(const QString& executablePath)
{
    writeFile(QStringLiteral("/etc/zelvix/trusted-application"), QFile::encodeName(executablePath) + '\n');
}

bool TestDaemon::canAdmitClients()
{
    return ::geteuid() == 0;
}

void TestDaemon::trustThisTestProgram()
{
    // Laid out as the installer lays out the application: readable by root alone.
    ::chmod(QFile::encodeName(ownExecutable()).constData(), 0711);
    trust(ownExecutable());
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
}

void TestDaemon::openToOtherUsers()
{
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    ::chmod(QFile::encodeName(socketPath()).constData(), 0666);
}

void TestDaemon::addTool(const QString& systemPath, const QByteArray& script)
{
    writeFile(systemPath, "#!/bin/sh\n" + script + '\n');
    QFile::setPermissions(hostPath(systemPath), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                    QFile::ExeOther);
}

void TestDaemon::useSystemBus(const QString& address)
{
    m_systemBus = address;
}

bool TestDaemon::start(const QStringList& extraArguments)
{
    kill();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
                       m_systemBus.isEmpty() ? TestPolkit::shared().bus().address() : m_systemBus);
    m_process.setProcessEnvironment(environment);
    // Gone with a test program that dies before its destructors run.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    QStringList arguments{QStringLiteral("--socket"), socketPath(), QStringLiteral("--root"), root()};
    // A test's own connections may sit a while on a busy machine before they send; only the
    // tests of that limit make it short.
    if (!extraArguments.contains(QStringLiteral("--request-time-limit")))
        arguments << QStringLiteral("--request-time-limit") << QStringLiteral("60000");
    m_process.start(executable(), arguments + extraArguments);
    if (!m_process.waitForStarted(-1))
        return false;
    // Ready once its socket answers, however long a busy machine takes; never once it ended.
    while (!m_process.waitForFinished(0)) {
        if (platform::PacketSocket::connectTo(socketPath()).isValid())
            return true;
        QThread::msleep(20);
    }
    return false;
}

void TestDaemon::kill()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool TestDaemon::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QString TestDaemon::executable()
{
    return QStringLiteral(ZELVIX_HELPER_DAEMON);
}

QString TestDaemon::ownExecutable()
{
    return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
}

} // namespace zelvix::test
