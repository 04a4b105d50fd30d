#include "PrivateSoundServer.h"

#include <QDir>
#include <QLocalSocket>
#include <QProcessEnvironment>
#include <QThread>

namespace zelvix::test {

PrivateSoundServer::PrivateSoundServer() : m_folder(QStringLiteral("/tmp/zelvix-sound-XXXXXX"))
{
    m_hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
    m_previousServer = qgetenv("PULSE_SERVER");
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return;
    }
    // Its own home and runtime folder, so that neither a user's configuration nor a running
    // server of the session is read or disturbed.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* folder : {"home", "runtime"})
        QDir().mkpath(m_folder.filePath(QLatin1String(folder)));
    environment.insert(QStringLiteral("HOME"), m_folder.filePath(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.filePath(QStringLiteral("runtime")));
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start(
        QStringLiteral("pulseaudio"),
        {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
         QStringLiteral("--disable-shm=yes"), QStringLiteral("--log-level=error"), QStringLiteral("-L"),
         QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") +
             m_folder.filePath(QStringLiteral("native")),
         QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=speaker"), QStringLiteral("-L"),
         QStringLiteral("module-null-source source_name=microphone "
                        "description=\"Test Microphone\""),
         QStringLiteral("-L"), QStringLiteral("module-default-device-restore")});
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
        return;
    }
    // The socket file appears at bind, a moment before the server listens: wait for an answer,
    // however long a busy machine takes, for as long as the server runs.
    while (!answers()) {
        if (m_server.waitForFinished(0)) {
            m_error = QStringLiteral("pulseaudio opened no socket");
            stop();
            return;
        }
        QThread::msleep(10);
    }
    qputenv("PULSE_SERVER", address().toUtf8());
}

PrivateSoundServer::~PrivateSoundServer()
{
    stop();
    if (m_hadServer)
        qputenv("PULSE_SERVER", m_previousServer);
    else
        qunsetenv("PULSE_SERVER");
}

bool PrivateSoundServer::answers() const
{
    QLocalSocket probe;
    probe.connectToServer(m_folder.filePath(QStringLiteral("native")));
    return probe.waitForConnected(1000);
}

QString PrivateSoundServer::address() const
{
    return QStringLiteral("unix:") + m_folder.filePath(QStringLiteral("native"));
}

void PrivateSoundServer::stop()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.kill();
    m_server.waitForFinished(5000);
}

} // namespace zelvix::test
