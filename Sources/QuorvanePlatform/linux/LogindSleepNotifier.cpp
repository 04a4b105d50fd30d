#include "LogindSleepNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kInterface = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

std::unique_ptr<SystemSleepNotifier> SystemSleepNotifier::system()
{
    return std::make_unique<LogindSleepNotifier>(QDBusConnection::systemBus());
}

std::unique_ptr<SystemSleepNotifier> SystemSleepNotifier::systemWithoutDelay()
{
    return std::make_unique<LogindSleepNotifier>(QDBusConnection::systemBus(), LogindSleepNotifier::DelayLock::none);
}

LogindSleepNotifier::LogindSleepNotifier(QDBusConnection connection, DelayLock delayLock, QObject* parent)
    : SystemSleepNotifier(parent), m_connection(std::move(connection)), m_delayLock(delayLock)
{
}

LogindSleepNotifier::~LogindSleepNotifier()
{
    if (m_started)
        m_connection.disconnect(kService, kPath, kInterface, QStringLiteral("PrepareForSleep"), this,
                                SLOT(onPrepareForSleep(bool)));
    releaseDelayLock();
}

bool LogindSleepNotifier::start()
{
    if (m_started)
        return true;
    if (!m_connection.isConnected())
        return false;
    m_started = m_connection.connect(kService, kPath, kInterface, QStringLiteral("PrepareForSleep"), this,
                                     SLOT(onPrepareForSleep(bool)));
    if (m_started)
        takeDelayLock();
    return m_started;
}

void LogindSleepNotifier::onPrepareForSleep(bool start)
{
    if (start) {
        emit willSleep();
        // The handlers have run: let the machine go.
        releaseDelayLock();
    } else {
        takeDelayLock();
        emit didWake();
    }
}

void LogindSleepNotifier::takeDelayLock()
{
    if (m_delayLock == DelayLock::none || m_lock >= 0 || !(m_connection.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Inhibit"));
    call << QStringLiteral("sleep") << QStringLiteral("Zelvix")
         << QStringLiteral("Zelvix: pausing its monitors before sleep") << QStringLiteral("delay");
    const quint64 generation = m_lockGeneration;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, generation](QDBusPendingCallWatcher* pending) {
                pending->deleteLater();
                const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *pending;
                if (reply.isError() || generation != m_lockGeneration || m_lock >= 0)
                    return;
                const QDBusUnixFileDescriptor descriptor = reply.value();
                if (!descriptor.isValid())
                    return;
                // Our own copy: the reply's closes with the message.
                m_lock = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
                if (m_lock >= 0)
                    emit delayLockChanged();
            });
}

void LogindSleepNotifier::releaseDelayLock()
{
    ++m_lockGeneration;
    if (m_lock < 0)
        return;
    ::close(m_lock);
    m_lock = -1;
    emit delayLockChanged();
}

} // namespace zelvix::platform
