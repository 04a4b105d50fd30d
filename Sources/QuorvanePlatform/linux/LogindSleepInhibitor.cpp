#include "LogindSleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>

#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {

std::unique_ptr<SleepInhibitor> SleepInhibitor::system()
{
    return std::make_unique<LogindSleepInhibitor>(QDBusConnection::systemBus());
}

LogindSleepInhibitor::LogindSleepInhibitor(QDBusConnection connection, std::chrono::milliseconds timeout)
    : m_connection(std::move(connection)), m_timeout(timeout)
{
}

LogindSleepInhibitor::~LogindSleepInhibitor()
{
    for (const auto& [id, fd] : m_descriptors)
        ::close(fd);
}

std::optional<quint32> LogindSleepInhibitor::acquire(const QString& who, const QString& why)
{
    // Without descriptor passing the lock could not be held at all.
    if (!m_connection.isConnected() ||
        !(m_connection.connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing))
        return std::nullopt;

    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    call << QStringLiteral("idle:sleep") << who << why << QStringLiteral("block");
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, int(m_timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    const auto descriptor = qvariant_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    if (!descriptor.isValid())
        return std::nullopt;
    // Our own copy: the reply's copy closes when the message goes, and the lock must
    // live exactly as long as this hold.
    const int fd = ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;

    do {
        ++m_lastId;
    } while (m_lastId == 0 || m_descriptors.count(m_lastId));
    m_descriptors.emplace(m_lastId, fd);
    return m_lastId;
}

void LogindSleepInhibitor::release(quint32 id)
{
    const auto it = m_descriptors.find(id);
    if (it == m_descriptors.end())
        return;
    ::close(it->second);
    m_descriptors.erase(it);
}

} // namespace zelvix::platform
