/*
 * Sums entry sizes during a parallel walk, with two atomics shared by its threads: one hands out
 * places up to the cap, the other gathers bytes.
 */
#include "CappedFolderSize.h"

#include "ParallelTreeWalker.h"

#include <atomic>

namespace zelvix::CappedFolderSize {

std::int64_t measure(const QString& folder, std::int64_t countedFiles)
{
    return measure(platform::NativePath::fromText(folder), countedFiles);
}

std::int64_t measure(const platform::NativePath& folder, std::int64_t countedFiles)
{
    if (countedFiles <= 0)
        return 0;
    platform::WalkOptions options;
    options.skipHidden = true;
    std::atomic<std::int64_t> counted{0};
    std::atomic<std::int64_t> total{0};
    platform::ParallelTreeWalker::walk(folder, options, [&](const platform::FileEntry& entry, const auto&) {
        if (entry.isDirectory())
            return platform::WalkStep::proceed;
        // Threads race for the last places; a number handed out past the cap adds nothing.
        const std::int64_t number = counted.fetch_add(1, std::memory_order_relaxed) + 1;
        if (number > countedFiles)
            return platform::WalkStep::stop;
        // Only the sum matters, not the order of additions, so relaxed atomic adds are enough.
        total.fetch_add(entry.sizeBytes, std::memory_order_relaxed);
        // The entry taking the last place is still added before it stops the walk: with a cap of
        // 3, number 3 counts and number 4 does not.
        return number == countedFiles ? platform::WalkStep::stop : platform::WalkStep::proceed;
    });
    return total.load();
}

} // namespace zelvix::CappedFolderSize
