#include "duplicates/DuplicateFileFinder.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "ParallelEach.h"
#include "RegularFileWalk.h"
#include "RegularFile.h"
#include "SafetyGuard.h"
#include "duplicates/ScanRoots.h"
#include "TrashService.h"
#include "duplicates/WalkedFileTable.h"
#include "duplicates/WalkedFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

namespace zelvix {
namespace {

using platform::FileIdentity;

using File = WalkedFileTable::File;

/// A SHA-256 as its 32 bytes: of a whole file, or of a large file's first bytes.
using ContentDigest = std::array<unsigned char, 32>;
/// The key of the first reading: the size, and the digest of the whole file (one of up to
/// `kPrefixBytes`) or of its first `kPrefixBytes` (a larger one). The sizes keep the two
/// kinds apart.
using SizedDigest = std::pair<std::int64_t, ContentDigest>;

/// The digest's bytes as a key; absent for bytes that are not one.
template <typename Digest>
std::optional<Digest> digestKey(const QByteArray& bytes)
{
    Digest digest{};
    if (bytes.size() != qsizetype(digest.size()))
        return std::nullopt;
    std::memcpy(digest.data(), bytes.constData(), digest.size());
    return digest;
}

/// Keys beside the places of the files they were taken from, in increasing place; a file
/// without a key has no pair.
template <typename Key>
using KeyedPlaces = std::vector<std::pair<Key, std::uint32_t>>;

/// The key of each place below `count` from `keyOf(i)`, absent for none (no twin).
template <typename KeyOf>
auto keyedPlaces(std::size_t count, KeyOf keyOf)
{
    using Key = typename std::invoke_result_t<KeyOf, std::size_t>::value_type;
    KeyedPlaces<Key> keyed;
    keyed.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (auto key = keyOf(i))
            keyed.emplace_back(std::move(*key), std::uint32_t(i));
    }
    return keyed;
}

/// The places whose key another place's key equals, run by run, each run in increasing
/// place. The keys are sorted beside their places: a sort that reached through the files for
/// them would wait on memory at every comparison. The pairs are released on return.
template <typename Key>
std::vector<std::vector<std::uint32_t>> sharedKeyRuns(KeyedPlaces<Key> keyed)
{
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::vector<std::uint32_t>> runs;
    for (std::size_t start = 0; start < keyed.size();) {
        std::size_t end = start + 1;
        while (end < keyed.size() && keyed[end].first == keyed[start].first)
            ++end;
        if (end - start >= 2) {
            auto& run = runs.emplace_back();
            run.reserve(end - start);
            for (std::size_t i = start; i < end; ++i)
                run.push_back(keyed[i].second);
        }
        start = end;
    }
    return runs;
}

/// The files whose key another file shares, in their order.
template <typename Key>
std::vector<const File*> sharingAKey(const std::vector<const File*>& files, KeyedPlaces<Key> keyed)
{
    std::vector<bool> shared(files.size());
    for (const auto& run : sharedKeyRuns(std::move(keyed))) {
        for (std::uint32_t i : run)
            shared[i] = true;
    }
    std::vector<const File*> out;
    out.reserve(std::size_t(std::count(shared.begin(), shared.end(), true)));
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (shared[i])
            out.push_back(files[i]);
    }
    return out;
}

/// The places of `files` in the order they are read: folder by folder, each folder's files in
/// disk order, so a reading thread opens each folder once for a run of its files. The order
/// of the places themselves, and so of every result, stays the files' own.
std::vector<std::uint32_t> readingOrder(const WalkedFileTable& table, const std::vector<const File*>& files)
{
    std::vector<std::uint32_t> order(files.size());
    for (std::size_t i = 0; i < files.size(); ++i)
        order[i] = std::uint32_t(i);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const std::uint32_t folderA = table.folder(*files[a]), folderB = table.folder(*files[b]);
        return folderA != folderB ? folderA < folderB : a < b;
    });
    return order;
}

/// The key of each file beside its place, read side by side on several threads straight into
/// the pairs, in `order` (see `readingOrder`); a file that cannot be read, or gives no key,
/// has no pair. `done` hears the fraction finished, on this thread, unless there is nothing
/// to read.
template <typename Key, typename Read>
KeyedPlaces<Key> readKeys(const std::vector<const File*>& files, const std::vector<std::uint32_t>& order, Read read,
                          const std::function<void(double)>& done)
{
    constexpr auto kNone = std::numeric_limits<std::uint32_t>::max();
    KeyedPlaces<Key> keyed(files.size(), {Key{}, kNone});
    platform::ParallelEach::run(
        files.size(),
        [&](std::size_t k) {
            const std::uint32_t i = order[k];
            try {
                if (std::optional<Key> key = read(*files[i]))
                    keyed[i] = {std::move(*key), std::uint32_t(i)};
            } catch (const platform::FileSystemError&) {
                // Unreadable now, or read only in part: never compared.
            }
        },
        [&](std::size_t finished) {
            if (!files.empty())
                done(double(finished) / double(files.size()));
        });
    keyed.erase(
        std::remove_if(keyed.begin(), keyed.end(), [](const auto& pair) { return pair.second == kNone; }),
        keyed.end());
    return keyed;
}

/// A member of a set: its path, size and modification time as walked.
struct Member
{
    platform::NativePath path;
    std::int64_t sizeBytes = 0;
    std::int64_t modifiedNanoseconds = 0;
};

DuplicateGroup makeGroup(const std::vector<Member>& members)
{
    DuplicateGroup group;
    group.id = members.front().path.identifier();
    group.files.reserve(members.size());
    for (const Member& member : members) {
        const auto modified = std::chrono::duration_cast<DuplicateFile::Date::duration>(
            std::chrono::nanoseconds(member.modifiedNanoseconds));
        group.files.push_back(DuplicateFile::at(member.path, member.sizeBytes, DuplicateFile::Date(modified)));
    }
    // Undated files count as the earliest.
    std::stable_sort(group.files.begin(), group.files.end(),
                     [](const DuplicateFile& a, const DuplicateFile& b) {
                         return a.modifiedDate.value_or(DuplicateFile::Date::min()) <
                                b.modifiedDate.value_or(DuplicateFile::Date::min());
                     });
    return group;
}

platform::RegularFile openWalked(const DuplicateFileReader::Walked& walked)
{
    platform::RegularFile::Options options;
    // A name swapped for a link, a FIFO or another file since the walk is never read, and
    // the access dates the large-file finder ages files by stay as they were.
    options.noFollow = true;
    options.keepAccessTime = true;
    options.expected = walked.identity;
    return platform::RegularFile::openIn(walked.folder, walked.name, options);
}

} // namespace

QByteArray DuplicateFileReader::prefix(const Walked& walked, qsizetype maxBytes) const
{
    platform::RegularFile file = openWalked(walked);
    return file.readUpTo(maxBytes);
}

QByteArray DuplicateFileReader::contentDigest(const Walked& walked) const
{
    platform::RegularFile file = openWalked(walked);
    return platform::FileDigest::bytesOfFile(platform::FileDigest::Algorithm::sha256, file);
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

    // The walk, on several threads: every regular file that may have a twin of its size,
    // kept as its identity, size, folder and name until it has one. Hidden entries are left
    // out, and a folder mounted inside is not entered: a bind mount of another folder would
    // list its files a second time, under a path whose removal takes the only copy.
    static_assert(kLargestSize <= WalkedFileTable::kLargestSize);
    auto walkedTable = std::make_unique<WalkedFileTable>();
    WalkedFileTable& table = *walkedTable;
    const QStringList scanned = roots(customFolder);
    if (customFolder && scanned.isEmpty()) {
        report(1.0);
        return {};
    }
    for (int root = 0; root < scanned.size(); ++root) {
        table.beginRoot(root);
        const bool listed = platform::RegularFileWalk::walk(
            platform::NativePath::fromText(scanned[root]),
            [&](const platform::NativePath& folder, const platform::RegularFileWalk::File& file) {
                if (file.sizeBytes >= 1 && file.sizeBytes <= kLargestSize)
                    table.add(folder, file);
            });
        if (!listed && customFolder) {
            report(1.0);
            return {};
        }
    }
    std::vector<const File*> walked = table.files();

    // Each file object once, however many names reach it: the name of the earliest root,
    // the first in path order within it, so the threads' order never shows. (Device, inode)
    // order is the order of every result; the reads go folder by folder, each folder's files
    // in that order (`readingOrder`).
    std::sort(walked.begin(), walked.end(), [&](const File* a, const File* b) {
        if (!table.sameObject(*a, *b))
            return table.diskBefore(*a, *b);
        const int rootA = table.root(*a), rootB = table.root(*b);
        return rootA != rootB ? rootA < rootB : table.pathBefore(*a, *b);
    });
    walked.erase(std::unique(walked.begin(), walked.end(),
                             [&](const File* a, const File* b) { return table.sameObject(*a, *b); }),
                 walked.end());

    // Sizes; from here on every stage keeps the files in (device, inode) order.
    auto sizes =
        keyedPlaces(walked.size(), [&](std::size_t i) { return std::optional(walked[i]->sizeBytes()); });
    std::vector<const File*> sameSize = sharingAKey(walked, std::move(sizes));
    walked = {};

    // First reading: a small file whole, a large one its first bytes. Each file is opened in
    // its folder, which each reading thread keeps open for the next file.
    auto folders = std::make_unique<WalkedFolders>(table);
    const auto walkedFile = [&](const File& file, const WalkedFolders::Place& place) {
        return DuplicateFileReader::Walked{place.folder, place.name, table.identity(file)};
    };
    const auto readFirst = [&](const File& file) -> std::optional<SizedDigest> {
        const WalkedFolders::Place place = folders->place(file);
        const DuplicateFileReader::Walked walked = walkedFile(file, place);
        if (file.sizeBytes() <= kPrefixBytes) {
            const auto digest = digestKey<ContentDigest>(m_reader.contentDigest(walked));
            return digest ? std::optional(SizedDigest(file.sizeBytes(), *digest)) : std::nullopt;
        }
        const QByteArray head = m_reader.prefix(walked, kPrefixBytes);
        if (head.isEmpty())
            return std::nullopt;
        const auto digest = digestKey<ContentDigest>(
            platform::FileDigest::bytesOfBytes(platform::FileDigest::Algorithm::sha256, head));
        return digest ? std::optional(SizedDigest(file.sizeBytes(), *digest)) : std::nullopt;
    };
    auto firstKeys = readKeys<SizedDigest>(sameSize, readingOrder(table, sameSize), readFirst,
                                           [&](double fraction) { report(fraction * 0.8); });

    // A run of small files is a set already; the large files of a run go on to be read whole.
    std::vector<std::vector<std::uint32_t>> sets;
    std::vector<std::uint32_t> largePlaces;
    for (auto& run : sharedKeyRuns(std::move(firstKeys))) {
        if (sameSize[run.front()]->sizeBytes() <= kPrefixBytes)
            sets.push_back(std::move(run));
        else
            largePlaces.insert(largePlaces.end(), run.begin(), run.end());
    }
    std::sort(largePlaces.begin(), largePlaces.end());
    std::vector<const File*> large(largePlaces.size());
    for (std::size_t i = 0; i < largePlaces.size(); ++i)
        large[i] = sameSize[largePlaces[i]];

    // Whole contents of the large files: SHA-256.
    const auto readContent = [&](const File& file) {
        const WalkedFolders::Place place = folders->place(file);
        return digestKey<ContentDigest>(m_reader.contentDigest(walkedFile(file, place)));
    };
    auto contents = readKeys<ContentDigest>(large, readingOrder(table, large), readContent,
                                            [&](double fraction) { report(0.8 + fraction * 0.2); });
    folders.reset();
    for (auto& run : sharedKeyRuns(std::move(contents))) {
        for (std::uint32_t& place : run)
            place = largePlaces[place];
        sets.push_back(std::move(run));
    }
    // The sets in the order of their first files, as one reading of every file would give.
    std::sort(sets.begin(), sets.end(), [](const auto& a, const auto& b) { return a.front() < b.front(); });
    report(1.0);

    // The members' paths, sizes and dates as walked (the sizes the reads were keyed by, the
    // dates of the same look); then the table, the scan's largest holding, goes before the
    // rows of the groups are made.
    std::vector<std::vector<Member>> members(sets.size());
    for (std::size_t i = 0; i < sets.size(); ++i) {
        members[i].reserve(sets[i].size());
        for (std::uint32_t place : sets[i]) {
            const File& member = *sameSize[place];
            members[i].push_back({table.path(member), member.sizeBytes(), member.modifiedNanoseconds()});
        }
    }
    sets = {};
    sameSize = {};
    large = {};
    walkedTable.reset();

    // The rows, side by side too.
    std::vector<DuplicateGroup> groups(members.size());
    platform::ParallelEach::run(members.size(), [&](std::size_t i) {
        groups[i] = makeGroup(members[i]);
        members[i] = {};
    });
    std::stable_sort(groups.begin(), groups.end(), [](const DuplicateGroup& a, const DuplicateGroup& b) {
        return a.wastedBytes() > b.wastedBytes();
    });
    return groups;
}

DuplicateFileFinder::Removal DuplicateFileFinder::trash(const std::vector<DuplicateFile>& files,
                                                        platform::TrashService& trash)
{
    Removal removal;
    // Two listed links of one file count it once.
    platform::CountedInodes counted;
    for (const DuplicateFile& file : files) {
        if (!SafetyGuard::shared().admits(file.location()))
            continue;
        // By the walked bytes: the text of an odd name would move its sibling instead.
        const platform::RemovalResult moved = trash.moveFile(file.location(), file.sizeBytes, counted);
        if (moved.removed) {
            removal.freedBytes += moved.removedBytes;
            removal.moved.append(file.id);
        }
    }
    return removal;
}

} // namespace zelvix
