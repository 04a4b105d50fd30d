#include "DuplicateFileFinder.h"

#include "FileDigest.h"
#include "FileStamp.h"
#include "FileSystemError.h"
#include "FileTreeWalker.h"
#include "RegularFile.h"
#include "ScanRoots.h"
#include "TrashService.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace zelvix {
namespace {

using platform::FileIdentity;

/// One walked file that may have a twin.
struct Candidate
{
    QString path;
    FileIdentity identity;
    std::int64_t sizeBytes = 0;
};

struct IdentityHash
{
    std::size_t operator()(const FileIdentity& id) const
    {
        return std::hash<std::uint64_t>()(std::uint64_t(id.inode) * 1000003u ^ std::uint64_t(id.device));
    }
};

/// Lists of candidates under a key, in the order the keys were first met.
template <typename Key> class Table
{
public:
    void append(const Key& key, Candidate candidate)
    {
        auto [it, inserted] = m_index.try_emplace(key, m_lists.size());
        if (inserted)
            m_lists.emplace_back();
        m_lists[it->second].push_back(std::move(candidate));
    }
    /// The lists of two or more candidates.
    std::vector<std::vector<Candidate>> shared() &&
    {
        std::vector<std::vector<Candidate>> out;
        for (auto& list : m_lists) {
            if (list.size() >= 2)
                out.push_back(std::move(list));
        }
        return out;
    }

private:
    std::unordered_map<Key, std::size_t> m_index;
    std::vector<std::vector<Candidate>> m_lists;
};

/// The files of the lists in the order of their place on the disk: reading in inode order
/// keeps a spinning disk's head moving one way.
std::vector<const Candidate*> diskOrder(const std::vector<std::vector<Candidate>>& lists)
{
    std::vector<const Candidate*> files;
    for (const auto& list : lists) {
        for (const Candidate& candidate : list)
            files.push_back(&candidate);
    }
    std::stable_sort(files.begin(), files.end(), [](const Candidate* a, const Candidate* b) {
        const FileIdentity& x = a->identity;
        const FileIdentity& y = b->identity;
        return x.device != y.device ? x.device < y.device : x.inode < y.inode;
    });
    return files;
}

/// Digests of the files in `order`, read a batch at a time in that order: reading a file is
/// mostly system calls independent of the other files, so a batch is read side by side and
/// each batch reports its progress once it is done. A file that cannot be read has no digest.
template <typename Digest>
std::vector<std::optional<QString>> digestInBatches(const std::vector<const Candidate*>& order, Digest digest,
                                                    const std::function<void(double)>& done)
{
    constexpr std::size_t batchSize = 64;
    std::vector<std::optional<QString>> digests(order.size());
    std::vector<std::size_t> batch;
    for (std::size_t start = 0; start < order.size(); start += batchSize) {
        const std::size_t end = std::min(order.size(), start + batchSize);
        batch.resize(end - start);
        std::iota(batch.begin(), batch.end(), start);
        QtConcurrent::blockingMap(batch, [&](std::size_t i) {
            try {
                digests[i] = digest(*order[i]);
            } catch (const platform::FileSystemError&) {
                // Unreadable now, or read only in part: never compared.
            }
        });
        done(double(end) / double(order.size()));
    }
    return digests;
}

DuplicateFile describe(const QString& path)
{
    const auto stamp = platform::FileStamp::of(path);
    if (!stamp)
        return DuplicateFile::at(path, 0, std::nullopt);
    const auto modified = std::chrono::duration_cast<DuplicateFile::Date::duration>(
        std::chrono::nanoseconds(stamp->modifiedNanoseconds));
    return DuplicateFile::at(path, stamp->sizeBytes, DuplicateFile::Date(modified));
}

DuplicateGroup makeGroup(const std::vector<Candidate>& members)
{
    DuplicateGroup group;
    group.id = members.front().path;
    for (const Candidate& member : members)
        group.files.push_back(describe(member.path));
    // Undated files count as the earliest.
    std::stable_sort(group.files.begin(), group.files.end(),
                     [](const DuplicateFile& a, const DuplicateFile& b) {
                         return a.modifiedDate.value_or(DuplicateFile::Date::min()) <
                                b.modifiedDate.value_or(DuplicateFile::Date::min());
                     });
    return group;
}

platform::RegularFile openWalked(const QString& path, FileIdentity identity)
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

QByteArray DuplicateFileReader::prefix(const QString& path, FileIdentity identity, qsizetype maxBytes) const
{
    platform::RegularFile file = openWalked(path, identity);
    return file.readUpTo(maxBytes);
}

QString DuplicateFileReader::contentDigest(const QString& path, FileIdentity identity) const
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

    // Sizes. Each file object once, however many names reach it.
    Table<std::int64_t> bySize;
    std::unordered_set<FileIdentity, IdentityHash> seen;
    platform::WalkOptions options;
    options.skipHidden = true;
    const QStringList scanned = roots(customFolder);
    if (customFolder && scanned.isEmpty()) {
        report(1.0);
        return {};
    }
    for (const QString& root : scanned) {
        const bool walked =
            platform::FileTreeWalker::walk(root, options, [&](const platform::FileEntry& entry, const auto&) {
                if (entry.isRegularFile() && entry.sizeBytes >= 1 && entry.sizeBytes <= kLargestSize) {
                    const FileIdentity identity{dev_t(entry.device), ino_t(entry.inode)};
                    if (seen.insert(identity).second)
                        bySize.append(entry.sizeBytes, {entry.path, identity, entry.sizeBytes});
                }
                return platform::WalkStep::proceed;
            });
        if (!walked && customFolder) {
            report(1.0);
            return {};
        }
    }
    // Prefixes: MD5 of the first 16,384 bytes, keyed with the size.
    const auto sameSize = std::move(bySize).shared();
    const auto sizeOrder = diskOrder(sameSize);
    Table<QString> byPrefix;
    const auto prefixes = digestInBatches(
        sizeOrder,
        [this](const Candidate& candidate) -> std::optional<QString> {
            const QByteArray head = m_reader.prefix(candidate.path, candidate.identity, kPrefixBytes);
            if (head.isEmpty())
                return std::nullopt;
            return QString::number(candidate.sizeBytes) + QLatin1Char('_') +
                   platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::md5, head);
        },
        [&](double fraction) { report(fraction * 0.5); });
    for (std::size_t i = 0; i < sizeOrder.size(); ++i) {
        if (prefixes[i])
            byPrefix.append(*prefixes[i], *sizeOrder[i]);
    }

    // Whole contents: SHA-256.
    const auto samePrefix = std::move(byPrefix).shared();
    const auto prefixOrder = diskOrder(samePrefix);
    Table<QString> byContent;
    const auto contents = digestInBatches(
        prefixOrder,
        [this](const Candidate& candidate) -> std::optional<QString> {
            return m_reader.contentDigest(candidate.path, candidate.identity);
        },
        [&](double fraction) { report(0.5 + fraction * 0.5); });
    for (std::size_t i = 0; i < prefixOrder.size(); ++i) {
        if (contents[i])
            byContent.append(*contents[i], *prefixOrder[i]);
    }
    report(1.0);

    std::vector<DuplicateGroup> groups;
    for (const auto& members : std::move(byContent).shared())
        groups.push_back(makeGroup(members));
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
        if (trash.moveToTrash(file.id)) {
            removal.freedBytes += file.sizeBytes;
            removal.moved.append(file.id);
        }
    }
    return removal;
}

} // namespace zelvix
