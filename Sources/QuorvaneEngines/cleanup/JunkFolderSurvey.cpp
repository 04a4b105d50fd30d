#include "cleanup/JunkFolderSurvey.h"

#include "ParallelEach.h"
#include "cleanup/ScanFiles.h"

#include "DirectoryHandle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <map>
#include <utility>

namespace zelvix {
namespace {

using platform::FileEntry;

struct Wanted
{
    QString folder;
    JunkFolderSurvey::Depth depth;
};

/// The requests by cleaned path, each once at its greatest depth, in their first order.
std::vector<Wanted> merged(const std::vector<JunkFolderSurvey::Request>& requests)
{
    std::vector<Wanted> out;
    for (const JunkFolderSurvey::Request& request : requests) {
        if (request.folder.isEmpty())
            continue;
        const QString clean = QDir::cleanPath(request.folder);
        auto same = std::find_if(out.begin(), out.end(), [&](const Wanted& w) { return w.folder == clean; });
        if (same == out.end())
            out.push_back({clean, request.depth});
        else
            same->depth = std::max(same->depth, request.depth);
    }
    return out;
}

/// The size of a folder from the figures of its direct entries, as one walk of the folder
/// would give it: entries mounted from elsewhere add nothing, and a file hard-linked into
/// several entries (or beside them) counts once.
std::int64_t wholeFrom(const std::vector<FileEntry>& entries, const QSet<QByteArray>& mounted,
                       const std::map<QByteArray, platform::FolderSizeFigure>& figures)
{
    std::int64_t total = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::pair<std::int64_t, int>> linked;
    for (const FileEntry& entry : entries) {
        if (entry.isDirectory()) {
            const QByteArray& key = entry.nativePath.bytes();
            const auto figure = figures.find(key);
            if (mounted.contains(key) || figure == figures.end())
                continue;
            total += figure->second.bytes;
            for (const platform::LinkedFile& file : figure->second.linkedFiles) {
                auto& seen = linked[{file.device, file.inode}];
                seen.first = file.bytes;
                ++seen.second;
            }
        } else if (entry.isRegularFile()) {
            if (mounted.contains(entry.nativePath.bytes()))
                continue;
            total += entry.sizeBytes;
            if (entry.linkCount > 1) {
                auto& seen = linked[{entry.device, entry.inode}];
                seen.first = entry.sizeBytes;
                ++seen.second;
            }
        }
    }
    for (const auto& [file, seen] : linked)
        total -= seen.first * (seen.second - 1);
    return total;
}

} // namespace

JunkFolderSurvey::JunkFolderSurvey(const MaintenanceEnvironment& env, const std::vector<Request>& requests)
    : m_env(&env)
{
    const std::vector<Wanted> wanted = merged(requests);
    std::vector<platform::DirectoryHandle> handles(wanted.size());
    // Opened side by side too: cold, each waits for the folders on its way.
    platform::ParallelEach::run(
        wanted.size(),
        [&](std::size_t w) {
            const auto self = ScanFiles::describe(env, wanted[w].folder);
            if (self && self->isDirectory())
                handles[w] = env.openFolder(wanted[w].folder);
        },
        {}, int(wanted.size()));
    std::vector<const platform::DirectoryHandle*> listed;
    bool wholesWanted = false;
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        listed.push_back(&handles[w]);
        wholesWanted = wholesWanted || (handles[w].isOpen() && wanted[w].depth == Depth::everyFolder);
    }
    // The folders to measure are told by the listing's types, and the walk opens them on its own
    // threads: describing each first kept the walk waiting, on a cold disk, for inodes it reads
    // itself. The entries are described once it is done, from what it left in the caches.
    // By anchor: one walk for each (all of them below the home, as a rule).
    std::vector<std::pair<QString, std::vector<platform::NativePath>>> groups;
    const auto typed =
        platform::DirectoryHandle::entriesOfEach(listed, [](const FileEntry&) { return false; });
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        if (!typed[w] || wanted[w].depth == Depth::listing)
            continue;
        for (const FileEntry& entry : *typed[w]) {
            if (!entry.isDirectory() || (wanted[w].depth == Depth::visibleFolders && entry.isHidden()))
                continue;
            const QString anchor = env.anchorFor(entry.path);
            auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == anchor; });
            if (group == groups.end())
                group = groups.insert(groups.end(), {anchor, {}});
            group->second.push_back(entry.nativePath);
        }
    }
    std::map<QByteArray, platform::FolderSizeFigure> figures;
    for (const auto& [anchor, paths] : groups) {
        platform::FolderSizeOptions options = env.sizeOptions(paths.front().displayText());
        options.newestModified = true;
        options.listLinkedFiles = wholesWanted;
        std::vector<platform::FolderSizeFigure> measured = platform::FolderSize::measureEach(paths, options);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const QByteArray& key = paths[i].bytes();
            m_measured.insert(key, Measured{measured[i].bytes, measured[i].newestBelow});
            figures[key] = std::move(measured[i]);
        }
    }
    auto described = platform::DirectoryHandle::entriesOfEach(listed);
    for (std::size_t w = 0; w < wanted.size(); ++w) {
        if (!described[w])
            continue;
        Folder& folder = m_folders[wanted[w].folder];
        folder.entries = std::move(*described[w]);
        folder.depth = wanted[w].depth;
        if (wanted[w].depth != Depth::everyFolder)
            continue;
        // What the folder's own size needs: entries mounted from elsewhere (a folder, or a
        // file bound onto a file) add nothing to it.
        QSet<QByteArray> mounted;
        for (const FileEntry& entry : folder.entries) {
            if ((entry.isDirectory() || entry.isRegularFile()) && handles[w].isMountPoint(entry))
                mounted.insert(entry.nativePath.bytes());
        }
        m_wholeBytes.insert(handles[w].nativePath().bytes(), wholeFrom(folder.entries, mounted, figures));
    }
}

const JunkFolderSurvey::Folder* JunkFolderSurvey::folderOf(const QString& folder) const
{
    const auto found = m_folders.constFind(QDir::cleanPath(folder));
    return found == m_folders.constEnd() ? nullptr : &*found;
}

std::vector<FileEntry> JunkFolderSurvey::visibleEntries(const QString& folder) const
{
    const Folder* surveyed = folderOf(folder);
    if (!surveyed)
        return ScanFiles::visibleEntries(*m_env, folder);
    std::vector<FileEntry> visible;
    for (const FileEntry& entry : surveyed->entries) {
        if (!entry.isHidden() && !entry.isSymbolicLink())
            visible.push_back(entry);
    }
    return visible;
}

std::optional<FileEntry> JunkFolderSurvey::describe(const QString& path) const
{
    const QFileInfo info(QDir::cleanPath(path));
    const Folder* surveyed = info.fileName().isEmpty() ? nullptr : folderOf(info.path());
    if (!surveyed)
        return ScanFiles::describe(*m_env, path);
    const QByteArray name = QFile::encodeName(info.fileName());
    const auto found = std::find_if(surveyed->entries.begin(), surveyed->entries.end(),
                                    [&](const FileEntry& entry) { return entry.nativeName == name; });
    if (found == surveyed->entries.end())
        return std::nullopt;
    return *found;
}

std::optional<std::int64_t> JunkFolderSurvey::surveyedBytes(const FileEntry& entry) const
{
    if (!entry.isDirectory())
        return ScanFiles::measure(*m_env, entry);
    const QByteArray& key = entry.nativePath.bytes();
    if (const auto whole = m_wholeBytes.constFind(key); whole != m_wholeBytes.constEnd())
        return *whole;
    if (const auto measured = m_measured.constFind(key); measured != m_measured.constEnd())
        return measured->bytes;
    return std::nullopt;
}

std::int64_t JunkFolderSurvey::measure(const FileEntry& entry) const
{
    const auto bytes = surveyedBytes(entry);
    return bytes ? *bytes : ScanFiles::measure(*m_env, entry);
}

std::vector<std::int64_t> JunkFolderSurvey::measureAll(const std::vector<FileEntry>& entries) const
{
    std::vector<std::int64_t> sizes(entries.size(), 0);
    std::vector<std::size_t> rest;
    std::vector<FileEntry> unsurveyed;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (const auto bytes = surveyedBytes(entries[i])) {
            sizes[i] = *bytes;
        } else {
            rest.push_back(i);
            unsurveyed.push_back(entries[i]);
        }
    }
    if (!unsurveyed.empty()) {
        const std::vector<std::int64_t> measured = ScanFiles::measureAll(*m_env, unsurveyed);
        for (std::size_t k = 0; k < rest.size(); ++k)
            sizes[rest[k]] = measured[k];
    }
    return sizes;
}

std::vector<char> JunkFolderSurvey::olderThan(const std::vector<FileEntry>& entries,
                                              MaintenanceEnvironment::Clock::time_point cutoff) const
{
    std::vector<char> old(entries.size(), 0);
    std::vector<std::size_t> rest;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const FileEntry& entry = entries[i];
        const auto measured = entry.isDirectory() ? m_measured.constFind(entry.nativePath.bytes()) : m_measured.constEnd();
        if (entry.isDirectory() && measured == m_measured.constEnd()) {
            rest.push_back(i);
            continue;
        }
        // A folder is old only when nothing inside it is newer (see ScanFiles::isOlderThan).
        const bool newerInside = measured != m_measured.constEnd() && measured->newestBelow &&
                                 !(*measured->newestBelow < cutoff);
        old[i] = entry.modified < cutoff && !newerInside ? 1 : 0;
    }
    // Judged side by side: on a cold disk one after another waits for each folder in turn.
    platform::ParallelEach::run(rest.size(), [&](std::size_t k) {
        old[rest[k]] = ScanFiles::isOlderThan(*m_env, entries[rest[k]], cutoff) ? 1 : 0;
    });
    return old;
}

} // namespace zelvix
