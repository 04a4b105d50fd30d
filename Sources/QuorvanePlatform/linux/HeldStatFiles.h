#pragma once

#include <QtGlobal>

#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace zelvix::platform {

/// The /proc/<pid>/stat files of the processes the last snapshot saw, kept open so that the
/// next snapshot reads each with one pread instead of a path walk, an open and a close (half
/// of a snapshot's cost). An open process file always shows its own process, however
/// often it is read, and fails to read once that process has ended and been reaped, so a
/// pid reused by a later process never reads through the earlier one's file. At most
/// `limit` files are held. Thread-safe: a snapshot takes its files out and gives them back,
/// so two snapshots never read one descriptor.
class HeldStatFiles
{
public:
    /// At most a quarter of the soft open-file limit, and never more than 1024.
    static std::size_t defaultLimit();

    explicit HeldStatFiles(std::size_t limit = defaultLimit());
    ~HeldStatFiles();
    HeldStatFiles(const HeldStatFiles&) = delete;
    HeldStatFiles& operator=(const HeldStatFiles&) = delete;

    /// The listed processes' files for one snapshot: per pid, a held descriptor or -1, and
    /// whether the snapshot may keep a file it opens for that pid.
    struct Lease
    {
        std::vector<int> descriptors;
        std::vector<bool> mayHold;
    };
    /// Takes the files of `pids` out (closing those of processes no longer listed) and
    /// grants new holds within the limit.
    Lease take(const std::vector<qint32>& pids);
    /// Holds the descriptors left in `lease` (-1 for none) for `pids`, in the same order.
    void giveBack(const std::vector<qint32>& pids, const Lease& lease);

    std::size_t heldCount() const;

private:
    const std::size_t m_limit;
    mutable std::mutex m_mutex;
    std::unordered_map<qint32, int> m_files;
};

} // namespace zelvix::platform
