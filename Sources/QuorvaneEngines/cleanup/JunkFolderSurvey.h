#pragma once

#include "maintenance/MaintenanceEnvironment.h"

#include "FileEntry.h"
#include "FolderSize.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix {

/// The folders several junk categories read (the caches, the logs, Downloads, the Desktop),
/// each listed once for the whole scan and their folders measured in one walk that every
/// category then reads: a cold Downloads folder read four times, and ".cache" twice, made
/// the scan wait for the same disk blocks again and again, and each folder's walk in turn
/// left most threads idle at its end. What it answers is what `ScanFiles` would answer for
/// the same entries at the time of the survey; whatever it did not survey (another folder,
/// a folder it could not list, a hidden entry it did not measure) it asks `ScanFiles` for.
/// Read-only; built once per scan, then read from one thread.
class JunkFolderSurvey
{
public:
    /// How much of a folder the categories read.
    enum class Depth {
        /// Its direct entries only.
        listing,
        /// Its direct entries and the size and newest date of each visible folder among them.
        visibleFolders,
        /// The same of every folder among them, hidden ones too, so the folder's own size
        /// comes from the same walk.
        everyFolder,
    };
    struct Request
    {
        QString folder;
        Depth depth = Depth::listing;
    };

    /// Asks `ScanFiles` for everything. `env` must outlive the survey.
    explicit JunkFolderSurvey(const MaintenanceEnvironment& env) : m_env(&env) {}
    /// Lists each requested folder and measures the folders it asked for, all in one walk
    /// (one a trusted anchor; folders below different anchors in one walk each). A folder
    /// named twice is read once, to the greater depth.
    JunkFolderSurvey(const MaintenanceEnvironment& env, const std::vector<Request>& requests);

    /// As `ScanFiles::visibleEntries`.
    std::vector<platform::FileEntry> visibleEntries(const QString& folder) const;
    /// As `ScanFiles::describe`.
    std::optional<platform::FileEntry> describe(const QString& path) const;
    /// As `ScanFiles::measureAll`.
    std::vector<std::int64_t> measureAll(const std::vector<platform::FileEntry>& entries) const;
    /// As `ScanFiles::measure`.
    std::int64_t measure(const platform::FileEntry& entry) const;
    /// As `ScanFiles::isOlderThan`, each entry of `entries`, those the survey cannot answer
    /// judged side by side.
    std::vector<char> olderThan(const std::vector<platform::FileEntry>& entries,
                                MaintenanceEnvironment::Clock::time_point cutoff) const;

private:
    struct Folder
    {
        /// Every direct entry, hidden ones and links too, in listing order.
        std::vector<platform::FileEntry> entries;
        Depth depth = Depth::listing;
    };
    /// A measured folder entry.
    struct Measured
    {
        std::int64_t bytes = 0;
        std::optional<MaintenanceEnvironment::Clock::time_point> newestBelow;
    };

    const Folder* folderOf(const QString& folder) const;
    /// The entry's size when the survey measured it (or needs no walk for it).
    std::optional<std::int64_t> surveyedBytes(const platform::FileEntry& entry) const;

    const MaintenanceEnvironment* m_env = nullptr;
    /// By the folder's cleaned path.
    QHash<QString, Folder> m_folders;
    /// By the entry's path bytes.
    QHash<QByteArray, Measured> m_measured;
    /// A surveyed folder's own size, by its path bytes.
    QHash<QByteArray, std::int64_t> m_wholeBytes;
};

} // namespace zelvix
