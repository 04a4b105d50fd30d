#include "duplicates/WalkedFileTable.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace zelvix {

/// What a walking thread last added to: its part, the folder it is listing and that folder's
/// device. A thread lists a folder's entries one after another, so the folder and the device
/// are looked up once per folder.
struct WalkedFileCursor
{
    std::uint64_t fill = 0;
    WalkedFileTable::Part* part = nullptr;
    std::uint32_t partIndex = 0;
    QByteArray prefix;
    std::uint32_t folder = 0;
    std::uint64_t device = 0;
    std::uint32_t deviceIndex = 0;
    bool knowsDevice = false;
};

namespace {

std::atomic<std::uint64_t> lastFill{0};
thread_local WalkedFileCursor cursor;

// Blocks large enough that the allocator maps them apart from its heaps, so a part's pages
// are only those its files and names were written to.
constexpr std::size_t kFilesPerBlock = 8192;
constexpr int kNameBlockShift = 18;
constexpr std::size_t kNameBlockBytes = std::size_t(1) << kNameBlockShift;
/// A name's place holds its block above the shift: 2^14 blocks of 256 KiB, 4 GiB of names a part.
constexpr std::size_t kMostNameBlocks = std::size_t(1) << (32 - kNameBlockShift);
/// The place of an empty name, kept in no block (no name ends at the last byte of the last one).
constexpr std::uint32_t kEmptyName = std::numeric_limits<std::uint32_t>::max();

} // namespace

WalkedFileTable::WalkedFileTable() : m_fill(++lastFill) {}

WalkedFileTable::~WalkedFileTable() = default;

void WalkedFileTable::beginRoot(int root)
{
    // A fresh fill: every thread starts a new part and looks its folders up afresh.
    m_fill = ++lastFill;
    m_root = root;
}

void WalkedFileTable::startPart(WalkedFileCursor& cursor)
{
    std::lock_guard lock(m_mutex);
    m_parts.push_back(std::make_unique<Part>());
    cursor = WalkedFileCursor{};
    cursor.fill = m_fill;
    cursor.part = m_parts.back().get();
    cursor.partIndex = std::uint32_t(m_parts.size() - 1);
}

std::uint32_t WalkedFileTable::newFolder(const QByteArray& prefix, std::uint32_t part)
{
    std::lock_guard lock(m_mutex);
    m_folders.push_back({prefix, part, m_root});
    return std::uint32_t(m_folders.size() - 1);
}

std::uint32_t WalkedFileTable::deviceOf(std::uint64_t device)
{
    std::lock_guard lock(m_mutex);
    const auto found = std::find(m_devices.begin(), m_devices.end(), dev_t(device));
    if (found != m_devices.end())
        return std::uint32_t(found - m_devices.begin());
    // A system mounts far fewer file systems than the 2^24 places the record has room for.
    m_devices.push_back(dev_t(device));
    return std::uint32_t(m_devices.size() - 1);
}

WalkedFileTable::File& WalkedFileTable::Part::newFile()
{
    if (fileBlocks.empty() || filesInLastBlock == kFilesPerBlock) {
        fileBlocks.push_back(std::make_unique_for_overwrite<File[]>(kFilesPerBlock));
        filesInLastBlock = 0;
    }
    ++fileCount;
    return fileBlocks.back()[filesInLastBlock++];
}

std::uint32_t WalkedFileTable::Part::keepName(const char* bytes, std::size_t size)
{
    if (nameBlocks.empty() || kNameBlockBytes - nameBlockUsed < size + 1) {
        nameBlocks.push_back(std::make_unique_for_overwrite<char[]>(kNameBlockBytes));
        nameBlockUsed = 0;
    }
    char* name = nameBlocks.back().get() + nameBlockUsed;
    std::memcpy(name, bytes, size);
    name[size] = '\0';
    const auto place = std::uint32_t(((nameBlocks.size() - 1) << kNameBlockShift) | nameBlockUsed);
    nameBlockUsed += size + 1;
    return place;
}

const char* WalkedFileTable::Part::name(std::uint32_t place) const
{
    if (place == kEmptyName)
        return "";
    return nameBlocks[place >> kNameBlockShift].get() + (place & (kNameBlockBytes - 1));
}

void WalkedFileTable::add(const platform::NativePath& folder, const platform::RegularFileWalk::File& walked)
{
    if (cursor.fill != m_fill)
        startPart(cursor);
    Part& part = *cursor.part;
    // The folder's prefix is its path and the joining slash ("/" alone for the root folder).
    // A name the part has no room for (never met) keeps the path whole as its folder and an
    // empty name, so the path still comes back exact.
    const QByteArray& folderBytes = folder.bytes();
    const bool slashed = folderBytes.endsWith('/');
    const qsizetype prefixSize = folderBytes.size() + (slashed ? 0 : 1);
    const bool sameFolder = !cursor.prefix.isNull() && cursor.prefix.size() == prefixSize &&
                            std::memcmp(cursor.prefix.constData(), folderBytes.constData(),
                                        std::size_t(folderBytes.size())) == 0;
    const auto needed = walked.nameSize + 1;
    const bool nameFits = (!part.nameBlocks.empty() && needed <= kNameBlockBytes - part.nameBlockUsed) ||
                          (needed <= kNameBlockBytes && part.nameBlocks.size() < kMostNameBlocks);
    if (!nameFits) {
        QByteArray whole = slashed ? folderBytes : folderBytes + '/';
        whole.append(walked.name, qsizetype(walked.nameSize));
        cursor.prefix = QByteArray();
        cursor.folder = newFolder(whole, cursor.partIndex);
    } else if (!sameFolder) {
        cursor.prefix = slashed ? folderBytes : folderBytes + '/';
        cursor.folder = newFolder(cursor.prefix, cursor.partIndex);
    }
    if (!cursor.knowsDevice || cursor.device != walked.device) {
        cursor.device = walked.device;
        cursor.deviceIndex = deviceOf(walked.device);
        cursor.knowsDevice = true;
    }
    File& file = part.newFile();
    file.m_inode = walked.inode;
    file.m_sizeAndDevice = (std::uint64_t(walked.sizeBytes) & File::kSizeMask) |
                           (std::uint64_t(cursor.deviceIndex) << File::kDeviceShift);
    file.m_modified = walked.modifiedNanoseconds;
    file.m_folder = cursor.folder;
    file.m_name = nameFits ? part.keepName(walked.name, walked.nameSize) : kEmptyName;
}

std::vector<const WalkedFileTable::File*> WalkedFileTable::files() const
{
    std::size_t count = 0;
    for (const auto& part : m_parts)
        count += part->fileCount;
    std::vector<const File*> files;
    files.reserve(count);
    for (const auto& part : m_parts) {
        for (std::size_t block = 0; block < part->fileBlocks.size(); ++block) {
            const std::size_t inBlock =
                block + 1 < part->fileBlocks.size() ? kFilesPerBlock : part->filesInLastBlock;
            for (std::size_t i = 0; i < inBlock; ++i)
                files.push_back(&part->fileBlocks[block][i]);
        }
    }
    return files;
}

bool WalkedFileTable::diskBefore(const File& a, const File& b) const
{
    if (a.device() != b.device())
        return m_devices[a.device()] < m_devices[b.device()];
    return a.m_inode < b.m_inode;
}

const char* WalkedFileTable::name(const File& file) const
{
    return m_parts[m_folders[file.m_folder].part]->name(file.m_name);
}

platform::NativePath WalkedFileTable::path(const File& file) const
{
    const QByteArray& prefix = m_folders[file.m_folder].prefix;
    const char* fileName = name(file);
    const auto nameSize = qsizetype(std::strlen(fileName));
    QByteArray bytes(prefix.size() + nameSize, Qt::Uninitialized);
    std::memcpy(bytes.data(), prefix.constData(), std::size_t(prefix.size()));
    std::memcpy(bytes.data() + prefix.size(), fileName, std::size_t(nameSize));
    return platform::NativePath(std::move(bytes));
}

WalkedFileTable::Entry WalkedFileTable::entry(const File& file) const
{
    const char* fileName = name(file);
    return {file.m_folder, m_folders[file.m_folder].prefix,
            QByteArray::fromRawData(fileName, qsizetype(std::strlen(fileName)))};
}

bool WalkedFileTable::pathBefore(const File& a, const File& b) const
{
    return path(a) < path(b);
}

} // namespace zelvix
