#include "PrivateSystemBus.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <systemd/sd-bus.h>

namespace zelvix::test {
namespace {

// Everything is allowed: the bus exists only for the test's daemon, polkit and the
// test itself.
const char* configuration =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://127.0.0.1/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)";

} // namespace

PrivateSystemBus::PrivateSystemBus() : m_folder(QDir::tempPath() + QStringLiteral("/zelvix-bus-XXXXXX"))
{
    // Other users (polkit's own, the unprivileged peers) reach the socket through the folder.
    ::chmod(QFile::encodeName(m_folder.path()).constData(), 0755);
    const QString socket = m_folder.path() + QStringLiteral("/system_bus_socket");
    const QString configPath = m_folder.path() + QStringLiteral("/bus.conf");
    QFile config(configPath);
    if (!config.open(QIODevice::WriteOnly))
        return;
    config.write(QString::fromLatin1(configuration).arg(socket).toUtf8());
    config.close();
    m_address = QStringLiteral("unix:path=") + socket;
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test program that dies without its destructors takes the bus along, and polkit,
    // which leaves when its bus goes.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The bus prints its address once it listens: the socket file alone appears at bind, a
    // moment before a client can connect.
    m_process.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + configPath, QStringLiteral("--nofork"),
                     QStringLiteral("--nopidfile"), QStringLiteral("--nosyslog"), QStringLiteral("--print-address")});
    if (!m_process.waitForStarted(-1))
        return;
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(-1))
            return;
    }
    ::chmod(QFile::encodeName(socket).constData(), 0666);
}

PrivateSystemBus::~PrivateSystemBus()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
}

bool PrivateSystemBus::isRunning() const
{
    return m_process.state() == QProcess::Running;
}

QString PrivateSystemBus::address() const
{
    return m_address;
}

bool PrivateSystemBus::waitForName(const QString& name, const std::function<bool()>& ownerMayCome) const
{
    sd_bus* bus = nullptr;
    if (sd_bus_new(&bus) < 0)
        return false;
    const QByteArray address = m_address.toUtf8();
    if (sd_bus_set_address(bus, address.constData()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        sd_bus_unref(bus);
        return false;
    }
    const QByteArray wanted = name.toUtf8();
    bool owned = false;
    while (isRunning() && (!ownerMayCome || ownerMayCome())) {
        sd_bus_message* reply = nullptr;
        int has = 0;
        if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", nullptr, &reply, "s", wanted.constData()) >= 0 &&
            sd_bus_message_read(reply, "b", &has) >= 0 && has) {
            owned = true;
        }
        sd_bus_message_unref(reply);
        if (owned)
            break;
        QThread::msleep(20);
    }
    sd_bus_flush_close_unref(bus);
    return owned;
}

} // namespace zelvix::test
