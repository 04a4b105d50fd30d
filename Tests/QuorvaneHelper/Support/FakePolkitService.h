#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <systemd/sd-bus.h>

namespace zelvix::test {

/// A stand-in for polkit's authority on a test's bus: it answers CheckAuthorization as the
/// test decides per action, or holds the call until it is withdrawn, and remembers what
/// it was asked. Serves on a thread of its own from `start` until destroyed.
class FakePolkitService
{
public:
    enum class Answer { authorized, notAuthorized, challenge, unknownAction, hold };

    struct Check
    {
        QString subjectKind;
        quint32 pid = 0;
        quint64 startTime = 0;
        qint32 uid = -1;
        /// The process the subject's "pidfd" descriptor named (-1: none was passed).
        int pidfdProcess = -1;
        QString actionId;
        quint32 flags = 0;
        QString cancellationId;
    };

    explicit FakePolkitService(QString busAddress);
    ~FakePolkitService();

    /// How to answer checks of `actionId` (authorised for any action not named).
    void answer(const QString& actionId, Answer answer);
    /// Offers the `BackendVersion` property with this value, as polkit does; none when empty.
    void reportVersion(const QString& version) { m_version = version.toUtf8(); }
    /// Connects, takes polkit's name and starts serving.
    bool start();

    QList<Check> checks() const;
    QList<QString> cancellations() const;
    /// Waits until `count` checks (or cancellations) have arrived; false after `timeoutMs`.
    bool waitForChecks(int count, int timeoutMs = 30000) const;
    bool waitForCancellations(int count, int timeoutMs = 30000) const;

    // The bus's entry points; `error` is the bus library's error record.
    static int onCheckEntry(sd_bus_message* message, void* userdata, sd_bus_error* error);
    static int onCancelEntry(sd_bus_message* message, void* userdata, sd_bus_error* error);
    static int onVersionEntry(sd_bus* bus, const char* path, const char* interface, const char* property,
                              sd_bus_message* reply, void* userdata, sd_bus_error* error);

private:
    void serve();

    QString m_address;
    QByteArray m_version;
    sd_bus* m_bus = nullptr;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<QPair<QString, Answer>> m_answers;
    QList<Check> m_checks;
    QList<QString> m_cancellations;
    QList<QPair<QString, sd_bus_message*>> m_held;
};

} // namespace zelvix::test
