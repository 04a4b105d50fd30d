#include "MountTableSnapshot_p.h"

#include "UniqueFd.h"

#include <QFile>

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix::platform::detail {

QByteArray readWholeTable(int fd)
{
    QByteArray text;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return text;
    char buffer[65536];
    for (;;) {
        const ssize_t length = ::read(fd, buffer, sizeof buffer);
        if (length < 0 && errno == EINTR)
            continue;
        if (length <= 0)
            return text;
        text.append(buffer, length);
    }
}

namespace {

std::uint64_t namespaceInode()
{
    struct stat st{};
    return ::stat("/proc/self/ns/mnt", &st) == 0 ? std::uint64_t(st.st_ino) : 0;
}

struct Kept
{
    std::mutex mutex;
    UniqueFd table;
    std::uint64_t space = 0;
    std::shared_ptr<const MountTableView> view;
};

Kept& kept()
{
    static Kept* const state = new Kept;
    return *state;
}

bool changedSince(const Kept& state)
{
    pollfd wait{state.table.get(), POLLPRI, 0};
    // The table's descriptor reports an exceptional condition once after each change.
    return ::poll(&wait, 1, 0) != 0 || namespaceInode() != state.space;
}

} // namespace

std::shared_ptr<const MountTableView> MountTableSnapshot::current()
{
    Kept& state = kept();
    std::lock_guard lock(state.mutex);
    if (state.view && state.table.valid() && !changedSince(state))
        return state.view;
    state.space = namespaceInode();
    state.table = UniqueFd(::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC));
    auto view = std::make_shared<MountTableView>();
    if (state.table.valid())
        view->entries = MountTable::parse(readWholeTable(state.table.get()));
    for (const MountTableEntry& entry : view->entries) {
        view->nativePoints.append(QFile::encodeName(entry.mountPoint));
        view->pointOf.insert(entry.mountId, entry.mountPoint);
    }
    state.view = std::move(view);
    return state.view;
}

} // namespace zelvix::platform::detail
