#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QObject>

#include <vector>

namespace zelvix::test {

/// A stand-in for systemd-logind's manager object: Inhibit hands out the write end of
/// a pipe and keeps the read end, so a lock counts as live until every copy of the
/// write end is closed, as with the real service. Lives on its own thread so a
/// blocking call from the main thread can be answered.
class FakeLogind : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")

public:
    struct Call
    {
        QString what;
        QString who;
        QString why;
        QString mode;
    };

    ~FakeLogind() override;

    /// While set, Inhibit answers with an access-denied error.
    void setRefusing(bool refusing);
    /// Locks handed out whose holder has not closed them.
    int liveInhibitors() const;
    std::vector<Call> calls() const;

    /// Broadcasts the manager's PrepareForSleep signal from `service` (the connection the
    /// fake is registered on): true before the machine sleeps, false after it woke.
    static bool sendPrepareForSleep(const QDBusConnection& service, bool start);

public slots:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why,
                                    const QString& mode);

private:
    mutable QMutex m_mutex;
    bool m_refusing = false;
    std::vector<int> m_readEnds;
    std::vector<Call> m_calls;
};

} // namespace zelvix::test
