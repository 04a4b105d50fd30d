#include "DuplicateFileFinder.h"

#include "FileDigest.h"
#include "FileStamp.h"
#include "FileSystemError.h"
#include "FileTreeWalker.h"
#include "ParallelEach.h"
#include "ParallelTreeWalker.h"
#include "RegularFile.h"
#include "SafetyGuard.h"
#include "ScanRoots.h"
#include "TrashService.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>

namespace zelvix {
namespace {

using platform::FileIdentity;

/// One walked file that may have a twin.
struct Candidate
{
    platform::NativePath path;
    FileIdentity identity;
    std::int64_t sizeBytes = 0;
    /// The place of its root among the scanned roots.
    int root = 0;
};

/// Where a file lies on the disk: reading in (device, inode) order keeps a spinning disk's
/// head moving one way.
bool diskBefore(const FileIdentity& x, const FileIdentity& y)
{
    return x.device != y.device ? x.device < y.device : x.inode < y.inode;
}

/// The key of the partial-digest table: the size and the MD5 of the first bytes.
struct PrefixKey
{
    std::int64_t sizeBytes = 0;
    QString md5;

    bool operator==(const PrefixKey&) const = default;
};

struct PrefixKeyHash
{
    std::size_t operator()(const PrefixKey& key) const { return qHash(key.md5, std::size_t(key.sizeBytes)); }
};

/// Lists of candidates under a key, in the order the keys were first met.
template <typename Key, typename Hash = std::hash<Key>> class Table
{
public:
    void append(const Key& key, const Candidate* candidate)
    {
        auto [it, inserted] = m_index.try_emplace(key, m_lists.size());
        if (inserted)
            m_lists.emplace_back();
        m_lists[it->second].push_back(candidate);
    }
    /// The lists of two or more candidates.
    std::vector<std::vector<const Candidate*>> shared() &&
    {
        std::vector<std::vector<const Candidate*>> out;
        for (auto& list : m_lists) {
            if (list.size() >= 2)
                out.push_back(std::move(list));
        }
        return out;
    }

private:
    std::unordered_map<Key, std::size_t, Hash> m_index;
    std::vector<std::vector<const Candidate*>> m_lists;
};

/// The files whose key another file shares, in their order; a file without a key has no twin.
template <typename Key, typename Hash = std::hash<Key>>
std::vector<const Candidate*> sharingAKey(const std::vector<const Candidate*>& files,
                                          const std::vector<std::optional<Key>>& keys)
{
    std::unordered_map<Key, int, Hash> counts;
    counts.reserve(files.size());
    for (const auto& key : keys) {
        if (key)
            ++counts[*key];
    }
    std::vector<const Candidate*> out;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (keys[i] && counts[*keys[i]] >= 2)
            out.push_back(files[i]);
    }
    return out;
}

/// The key of each file, read side by side on several threads; a file that cannot be read
/// has none. `done` hears the fraction finished, on this thread, unless there is nothing to read.
template <typename Key, typename Read>
std::vector<std::optional<Key>> readKeys(const std::vector<const Candidate*>& files, Read read,
                                         const std::function<void(double)>& done)
{
    std::vector<std::optional<Key>> keys(files.size());
    platform::ParallelEach::run(
        files.size(),
        [&](std::size_t i) {
            try {
                keys[i] = read(*files[i]);
            } catch (const platform::FileSystemError&) {
                // Unreadable now, or read only in part: never compared.
            }
        },
        [&](std::size_t finished) {
            if (!files.empty())
                done(double(finished) / double(files.size()));
        });
    return keys;
}

DuplicateFile describe(const platform::NativePath& path)
{
    const auto stamp = platform::FileStamp::of(path);
    if (!stamp)
        return DuplicateFile::at(path, 0, std::nullopt);
    const auto modified = std::chrono::duration_cast<DuplicateFile::Date::duration>(
        std::chrono::nanoseconds(stamp->modifiedNanoseconds));
    return DuplicateFile::at(path, stamp->sizeBytes, DuplicateFile::Date(modified));
}

DuplicateGroup makeGroup(const std::vector<const Candidate*>& members)
{
    DuplicateGroup group;
    group.id = members.front()->path.identifier();
    for (const Candidate* member : members)
        group.files.push_back(describe(member->path));
    // Undated files count as the earliest.
    std::stable_sort(group.files.begin(), group.files.end(),
                     [](const DuplicateFile& a, const DuplicateFile& b) {
                         return a.modifiedDate.value_or(DuplicateFile::Date::min()) <
                                b.modifiedDate.value_or(DuplicateFile::Date::min());
                     });
    return group;
}

platform::RegularFile openWalked(const platform::NativePath& path, FileIdentity identity)
{
    platform::RegularFile::Options options;
    // A name swapped for a link, a FIFO or another file since the walk is never read, and
    // the access dates the large-file finder ages files by stay as they were.
    options.noFollow = true;
    options.keepAccessTime = true;
    options.expected = identity;
    return platform::RegularFile::open(path, options);
}

} // namespace

QByteArray DuplicateFileReader::prefix(const platform::NativePath& path, FileIdentity identity, qsizetype maxBytes) const
{
    platform::RegularFile file = openWalked(path, identity);
    return file.readUpTo(maxBytes);
}

QString DuplicateFileReader::contentDigest(const platform::NativePath& path, FileIdentity identity) const
{
    platform::RegularFile file = openWalked(path, identity);
    return platform::FileDigest::ofFile(platform::FileDigest::Algorithm::sha256, file);
}

const DuplicateFileReader& DuplicateFileReader::system()
{
    static const DuplicateFileReader reader;
    return reader;
}

DuplicateFileFinder::DuplicateFileFinder(platform::HostPaths paths, const DuplicateFileReader& reader)
    : m_paths(std::move(paths)), m_reader(reader)
{
}

QStringList DuplicateFileFinder::scanFolders() const
{
    return ScanRoots::homeFolders(m_paths);
}

QStringList DuplicateFileFinder::roots(const std::optional<QString>& customFolder) const
{
    if (customFolder)
        return ScanRoots::present(ScanRoots::distinct({*customFolder}, QString()));
    return ScanRoots::present(ScanRoots::distinct(scanFolders(), m_paths.homeDirectory()));
}

std::vector<DuplicateGroup> DuplicateFileFinder::scan(const std::optional<QString>& customFolder,
                                                      const Progress& progress) const
{
    const auto report = [&](double fraction) {
        if (progress)
            progress(fraction);
    };

    // The walk, on several threads: every regular file that may have a twin of its size.
    std::vector<Candidate> walked;
    std::mutex walkedMutex;
    platform::WalkOptions options;
    options.skipHidden = true;
    const QStringList scanned = roots(customFolder);
    if (customFolder && scanned.isEmpty()) {
        report(1.0);
        return {};
    }
    for (int root = 0; root < scanned.size(); ++root) {
        const bool listed = platform::ParallelTreeWalker::walk(
            scanned[root], options, [&](const platform::FileEntry& entry, const auto&) {
                if (entry.isRegularFile() && entry.sizeBytes >= 1 && entry.sizeBytes <= kLargestSize) {
                    Candidate candidate{
                        entry.nativePath, {dev_t(entry.device), ino_t(entry.inode)}, entry.sizeBytes, root};
                    std::lock_guard lock(walkedMutex);
                    walked.push_back(std::move(candidate));
                }
                return platform::WalkStep::proceed;
            });
        if (!listed && customFolder) {
            report(1.0);
            return {};
        }
    }

    // Each file object once, however many names reach it: the name of the earliest root,
    // the first in path order within it, so the threads' order never shows.
    std::sort(walked.begin(), walked.end(), [](const Candidate& a, const Candidate& b) {
        if (a.identity != b.identity)
            return diskBefore(a.identity, b.identity);
        return a.root != b.root ? a.root < b.root : a.path < b.path;
    });
    walked.erase(std::unique(walked.begin(), walked.end(),
                             [](const Candidate& a, const Candidate& b) { return a.identity == b.identity; }),
                 walked.end());

    // Sizes; from here on every stage keeps the files in disk order.
    std::vector<const Candidate*> listedFiles;
    std::vector<std::optional<std::int64_t>> sizes;
    listedFiles.reserve(walked.size());
    sizes.reserve(walked.size());
    for (const Candidate& candidate : walked) {
        listedFiles.push_back(&candidate);
        sizes.emplace_back(candidate.sizeBytes);
    }
    const auto sameSize = sharingAKey(listedFiles, sizes);

    // Prefixes: MD5 of the first 16,384 bytes, keyed with the size.
    const auto prefixes = readKeys<PrefixKey>(
        sameSize,
        [this](const Candidate& candidate) -> std::optional<PrefixKey> {
            const QByteArray head = m_reader.prefix(candidate.path, candidate.identity, kPrefixBytes);
            if (head.isEmpty())
                return std::nullopt;
            return PrefixKey{candidate.sizeBytes,
                             platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::md5, head)};
        },
        [&](double fraction) { report(fraction * 0.5); });
    const auto samePrefix = sharingAKey<PrefixKey, PrefixKeyHash>(sameSize, prefixes);

    // Whole contents: SHA-256.
    const auto contents = readKeys<QString>(
        samePrefix,
        [this](const Candidate& candidate) -> std::optional<QString> {
            return m_reader.contentDigest(candidate.path, candidate.identity);
        },
        [&](double fraction) { report(0.5 + fraction * 0.5); });
    Table<QString> byContent;
    for (std::size_t i = 0; i < samePrefix.size(); ++i) {
        if (contents[i])
            byContent.append(*contents[i], samePrefix[i]);
    }
    report(1.0);

    // Sizes and dates afresh, a stat per file: side by side too.
    const auto sets = std::move(byContent).shared();
    std::vector<DuplicateGroup> groups(sets.size());
    platform::ParallelEach::run(sets.size(), [&](std::size_t i) { groups[i] = makeGroup(sets[i]); });
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        return a.wastedBytes() > b.wastedBytes();
    });
    return groups;
}

DuplicateFileFinder::Removal DuplicateFileFinder::trash(const std::vector<DuplicateFile>& files,
                                                        platform::TrashService& trash)
{
    Removal removal;
    for (const DuplicateFile& file : files) {
        // By the walked bytes: the text of an odd name would move its sibling instead.
        if (SafetyGuard::shared().admits(file.location()) && trash.moveNativeToTrash(file.location().bytes())) {
            removal.freedBytes += file.sizeBytes;
            removal.moved.append(file.id);
        }
    }
    return removal;
}

} // namespace zelvix
