/*
 * Walks a folder tree with several workers that share a queue of open folders. `walk` opens the
 * root and seeds the queue, and `walkBelow` visits a folder's entries and passes each subfolder to
 * the queue or descends into it itself. The visitor steers the walk by the step it returns, and
 * must cope with concurrent calls when there is more than one worker.
 */
#include "ParallelTreeWalker.h"

#include "FolderWorkQueue_p.h"

namespace zelvix::platform {
namespace {

// One pool serves all walks. It is never deleted, so no destructor runs for it at program exit.
QThreadPool& helperPool()
{
    static QThreadPool* const pool = newWalkThreadPool();
    return *pool;
}

// Holds references to the options and the visitor, so it must not outlive the `walk` call that
// made it.
class Walk
{
public:
    Walk(const WalkOptions& options, const ParallelTreeWalker::Visitor& visit, int workers)
        : m_options(options), m_visit(visit), m_queue(workers, helperPool())
    {
    }

    void run(DirectoryHandle root)
    {
        std::vector<DirectoryHandle> first;
        first.push_back(std::move(root));
        m_queue.run(std::move(first), [this](DirectoryHandle& folder) { walkBelow(folder); });
    }

private:
    void walkBelow(const DirectoryHandle& folder)
    {
        // A folder that cannot be listed is passed over without ending the walk.
        const auto entries = folder.entries();
        if (!entries)
            return;
        for (const FileEntry& entry : *entries) {
            // Checked before each entry, so a stop asked for by one worker also ends the loops of
            // the others.
            if (m_queue.isStopped())
                return;
            if (m_options.skipHidden && entry.isHidden())
                continue;
            const WalkStep step = m_visit(entry, folder);
            if (step == WalkStep::stop) {
                m_queue.stop();
                return;
            }
            if (step == WalkStep::skipChildren || !entry.isDirectory())
                continue;
            // The mount point itself has been visited by now; only its contents are left out.
            if (m_options.stopAtMountPoints && folder.isMountPoint(entry))
                continue;
            DirectoryHandle child = folder.openChild(entry);
            // A child the queue does not take is walked at once on this thread, with its parents'
            // handles still open.
            if (child.isOpen() && !m_queue.share(child))
                walkBelow(child);
        }
    }

    const WalkOptions& m_options;
    const ParallelTreeWalker::Visitor& m_visit;
    detail::FolderWorkQueue<DirectoryHandle> m_queue;
};

} // namespace

bool ParallelTreeWalker::walk(const QString& root, const WalkOptions& options, const Visitor& visit,
                              int threads)
{
    return walk(NativePath::fromText(root), options, visit, threads);
}

// False only when the root cannot be opened; a walk the visitor stopped still returns true. A
// thread count of 0 or less selects `walkThreadCount()`.
bool ParallelTreeWalker::walk(const NativePath& root, const WalkOptions& options, const Visitor& visit,
                              int threads)
{
    DirectoryHandle folder = DirectoryHandle::open(root, NativePath::fromText(options.anchor));
    if (!folder.isOpen())
        return false;
    const int workers = threads > 0 ? threads : walkThreadCount();
    Walk(options, visit, workers).run(std::move(folder));
    return true;
}

} // namespace zelvix::platform
