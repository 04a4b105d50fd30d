/*
 * Answers inhibit requests with real pipes and tells from the read ends which locks are still
 * held. Inhibit runs on the object's own thread while tests call the other methods from theirs, so
 * the refusal switch, the read ends and the call list share one mutex. The sleep signal is static
 * and touches none of that state.
 */
#include "FakeLogind.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QMutexLocker>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace zelvix::test {

FakeLogind::~FakeLogind()
{
    for (int fd : m_readEnds)
        ::close(fd);
}

void FakeLogind::setRefusing(bool refusing)
{
    QMutexLocker lock(&m_mutex);
    m_refusing = refusing;
}

int FakeLogind::liveInhibitors() const
{
    QMutexLocker lock(&m_mutex);
    int live = 0;
    for (int fd : m_readEnds) {
        // The zero timeout makes poll return at once. A hangup is reported even though only POLLIN
        // is asked for, so with two locks handed out and one closed, `live` ends at 1.
        pollfd entry{fd, POLLIN, 0};
        // Nobody writes to a lock pipe, so any event means every write end is closed.
        if (::poll(&entry, 1, 0) == 0)
            ++live;
    }
    return live;
}

std::vector<FakeLogind::Call> FakeLogind::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

bool FakeLogind::sendPrepareForSleep(const QDBusConnection& service, bool start)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << start;
    return service.send(signal);
}

QDBusUnixFileDescriptor FakeLogind::Inhibit(const QString& what, const QString& who, const QString& why,
                                            const QString& mode)
{
    QMutexLocker lock(&m_mutex);
    // Recorded before the refusal check, so refused requests show in calls() too.
    m_calls.push_back({what, who, why, mode});
    if (m_refusing) {
        sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Permission denied"));
        return {};
    }
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        sendErrorReply(QDBusError::Failed, QStringLiteral("pipe failed"));
        return {};
    }
    m_readEnds.push_back(fds[0]);
    QDBusUnixFileDescriptor writeEnd(fds[1]); // keeps its own copy
    ::close(fds[1]);
    return writeEnd;
}

} // namespace zelvix::test
