#include "MountTableWatch.h"

#include "MountTableSnapshot_p.h"
#include "UniqueFd.h"

#include <QFile>
#include <QSet>

#include <array>
#include <atomic>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace zelvix::platform {

namespace {

/// The table's descriptor wakes the poll with an exceptional condition when the table
/// changes; a pipe carries the stop request.
class MountinfoTableWatch final : public MountTableWatch
{
public:
    MountinfoTableWatch(UniqueFd table, UniqueFd wakeRead, UniqueFd wakeWrite, Handler handler)
        : m_table(std::move(table)), m_wakeRead(std::move(wakeRead)), m_wakeWrite(std::move(wakeWrite)),
          m_handler(std::move(handler))
    {
        m_known = MountTable::parse(detail::readWholeTable(m_table.get()));
        m_reader = std::thread([this] { run(); });
    }
    ~MountinfoTableWatch() override
    {
        m_stopping = true;
        const char wake = 's';
        (void)::write(m_wakeWrite.get(), &wake, 1);
        m_reader.join();
    }

private:
    void run()
    {
        std::array<pollfd, 2> waits{{{m_table.get(), POLLPRI, 0}, {m_wakeRead.get(), POLLIN, 0}}};
        while (!m_stopping) {
            if (::poll(waits.data(), waits.size(), -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (m_stopping)
                return;
            if ((waits[0].revents & (POLLPRI | POLLERR)) == 0)
                continue;
            const QList<MountTableEntry> now = MountTable::parse(detail::readWholeTable(m_table.get()));
            const QList<MountTableEntry> mounted = mountedSince(m_known, now);
            m_known = now;
            if (!mounted.isEmpty())
                m_handler(mounted);
        }
    }

    UniqueFd m_table;
    UniqueFd m_wakeRead;
    UniqueFd m_wakeWrite;
    Handler m_handler;
    QList<MountTableEntry> m_known;
    std::atomic<bool> m_stopping{false};
    std::thread m_reader;
};

} // namespace

QList<MountTableEntry> MountTableWatch::mountedSince(const QList<MountTableEntry>& before,
                                                     const QList<MountTableEntry>& after)
{
    QSet<QString> known;
    for (const MountTableEntry& entry : before)
        known.insert(entry.mountPoint);
    QList<MountTableEntry> added;
    for (const MountTableEntry& entry : after) {
        if (!known.contains(entry.mountPoint))
            added.append(entry);
    }
    return added;
}

std::unique_ptr<MountTableWatch> MountTableWatch::start(Handler handler, const QString& table)
{
    UniqueFd file(::open(QFile::encodeName(table).constData(), O_RDONLY | O_CLOEXEC));
    int pipeEnds[2] = {-1, -1};
    if (!file.valid() || ::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0)
        return nullptr;
    return std::make_unique<MountinfoTableWatch>(std::move(file), UniqueFd(pipeEnds[0]),
                                                 UniqueFd(pipeEnds[1]), std::move(handler));
}

} // namespace zelvix::platform
