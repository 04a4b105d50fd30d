/*
 * Stands in for the real scan and deletion with results that a test sets up beforehand. The test
 * fills the categories and failing ids, may close a gate, and hands services() to the code under
 * test; the two callbacks then work on this object's fields. Both gates share one mutex and one
 * condition variable, and open() releases them together.
 */
#pragma once

#include "cleanup/DiskScanCategory.h"
#include "cleanup/DiskScanServices.h"
#include "texts/LocalizedKey.h"

#include <QSet>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvix::test {

inline DiskScanItem junk(const char* path, std::int64_t size)
{
    return DiskScanItem::atPath(QString::fromUtf8(path), size);
}

inline DiskScanCategory category(const char* id, bool byDefault, std::vector<DiskScanItem> items,
                                 LocalizedKey title = "categoryCaches"_key,
                                 LocalizedKey subtitle = "categoryCachesSubtitle"_key)
{
    return DiskScanCategory{QString::fromLatin1(id), title,    subtitle, QStringLiteral("sparkles"),
                            std::move(items),        byDefault};
}

/// A scan that delivers fixed categories, and a deletion that deletes what a test allows.
/// Either can be held at a gate (the scan before its first category, the deletion after its
/// first step) until the test opens it. Counts the scans started.
struct ScriptedServices
{
    std::vector<std::optional<DiskScanCategory>> categories;
    // Holds item ids; for items made by junk() the id is the path.
    QSet<QString> failing;
    // One entry per deletion call, with the items as requested, including those that then fail.
    std::vector<std::vector<DiskScanItem>> deleted;
    std::atomic<int> scans = 0;

    /// Holds the next scans (or deletions) until `open` is called.
    void holdScan() { setHeld(m_scanHeld, true); }
    void holdDeletion() { setHeld(m_deletionHeld, true); }
    void open()
    {
        setHeld(m_scanHeld, false);
        setHeld(m_deletionHeld, false);
    }

    // The callbacks keep a pointer to this object, so it has to outlive their use.
    DiskScanServices services()
    {
        DiskScanServices s;
        s.scan = [this](const DiskScanner::OnCategory& onCategory, const DiskScanner::ShouldStop&) {
            // Counted before the gate, so a test can see that a held scan has begun.
            ++scans;
            waitWhile(m_scanHeld);
            for (std::size_t i = 0; i < categories.size(); ++i)
                onCategory(categories[i], int(i + 1));
        };
        s.deleteItems = [this](const std::vector<DiskScanItem>& items, const DiskScanner::ShouldStop&,
                               const DiskScanner::OnProgress& onProgress) {
            deleted.push_back(items);
            DiskScanDeleteResult result;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (failing.contains(items[i].id)) {
                    ++result.failedCount;
                } else {
                    result.freedBytes += items[i].sizeBytes;
                    result.deletedIDs.insert(items[i].id);
                }
                // Reported before the gate, so a held deletion has already shown its first step.
                onProgress(int(i + 1), result.freedBytes);
                if (i == 0)
                    waitWhile(m_deletionHeld);
            }
            return result;
        };
        return s;
    }

    // Releases a callback still waiting at a gate.
    ~ScriptedServices() { open(); }

private:
    void setHeld(bool& flag, bool held)
    {
        {
            std::lock_guard lock(m_mutex);
            flag = held;
        }
        m_changed.notify_all();
    }
    void waitWhile(const bool& flag)
    {
        std::unique_lock lock(m_mutex);
        // The condition is checked again on waking, as a change to either gate wakes all waiters.
        m_changed.wait(lock, [&] { return !flag; });
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_scanHeld = false;
    bool m_deletionHeld = false;
};

} // namespace zelvix::test
