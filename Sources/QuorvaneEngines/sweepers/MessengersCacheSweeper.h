#pragma once

#include "HostPaths.h"
#include "sweepers/MessengerAppCache.h"

#include "CountedInodes.h"
#include "DirectoryHandle.h"
#include "FileEntry.h"
#include "RemovalCandidate.h"
#include "RemovalResult.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Finds the cache folders of thirteen chat applications in the home folder, measures them,
/// and empties the chosen ones while databases (with their journals), settings, cookies,
/// sign-in files and message stores stay. Nothing below home is reached through a link (a
/// Snap's "current" is read as the name of the revision folder beside it): a candidate with
/// a link on its way counts as absent. Holds no state; blocking, never
/// fails, any thread (the screen and smart care call it from worker threads).
class MessengersCacheSweeper
{
public:
    /// Applications holding no more than this many bytes of cache are not listed.
    static constexpr std::int64_t minimumBytes = 500000;

    struct Environment
    {
        platform::HostPaths paths;
        platform::TrashService* trash = nullptr;
        /// Removes one listed item while it is as listed (the shared remover; tests inject failures).
        std::function<platform::RemovalResult(const platform::RemovalCandidate&, const QString& anchor)>
            removeListed;

        /// This user's home folder, Trash and remover.
        static Environment host();
    };

    struct CleanOutcome
    {
        std::int64_t freedBytes = 0;
        int cleanedCount = 0;
    };

    explicit MessengersCacheSweeper(Environment environment);

    /// The applications whose listed items hold more than `minimumBytes`, largest first
    /// (equal sizes keep the table's order), every one selected; each figure is what a clean
    /// of it takes.
    std::vector<MessengerAppCache> scanMessengers() const;
    /// Removes the listed items of the selected records, each only while it is as the scan
    /// found it; what went, as the removal measured it.
    CleanOutcome cleanSelectedCaches(const std::vector<MessengerAppCache>& apps) const;
    /// What a clean takes from the cache folder at `folder` now: its entries that are not
    /// spared, and for an application's own data folder the sub-folders without a spared
    /// entry and the loose files, however deep.
    std::vector<platform::RemovalCandidate> listCleanable(const QString& folder) const;
    /// A folder's visible tree, a file's own length; 0 for anything else or a link on the way.
    std::int64_t itemSize(const QString& path) const;

    /// Whether the clean leaves an entry of this name alone: databases and their journals,
    /// settings, property lists, cookies and sign-in files.
    static bool isSpared(const QString& name);

private:
    QStringList findTelegramCacheDirs() const;
    std::int64_t measure(const platform::FileEntry& entry) const;
    static std::vector<platform::FileEntry> unsparedEntries(const platform::DirectoryHandle& folder);
    void listCacheFolder(const platform::DirectoryHandle& folder,
                         std::vector<platform::RemovalCandidate>& listed) const;
    void listOwnDataFolder(const platform::DirectoryHandle& folder,
                           std::vector<platform::RemovalCandidate>& listed) const;
    /// Removes one listed item, directly (else to the Trash) or to the Trash only, and counts
    /// it when it went.
    void clean(const platform::RemovalCandidate& item, bool directly, platform::CountedInodes& counted,
               CleanOutcome& outcome) const;
    bool isOwnData(const QString& path) const;
    bool holdsSparedEntry(const platform::FileEntry& folder) const;

    Environment m_env;
};

} // namespace zelvix
