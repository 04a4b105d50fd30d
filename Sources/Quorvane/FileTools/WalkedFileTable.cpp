#include "WalkedFileTable.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace zelvix {

/// What a walking thread last added to: its part and the folder it is listing. A thread
/// lists a folder's entries one after another, so the folder is looked up once per folder.
struct WalkedFileCursor
{
    std::uint64_t fill = 0;
    WalkedFileTable::Part* part = nullptr;
    QByteArray prefix;
    std::uint32_t folder = 0;
};

namespace {

std::atomic<std::uint64_t> lastFill{0};
constexpr std::size_t kNameBlockBytes = 65536;
thread_local WalkedFileCursor cursor;

} // namespace

WalkedFileTable::WalkedFileTable() : m_fill(++lastFill) {}

WalkedFileTable::~WalkedFileTable() = default;

void WalkedFileTable::beginRoot(int root)
{
    // A fresh fill: every thread starts a new part and looks its folders up afresh.
    m_fill = ++lastFill;
    m_root = root;
    m_folderIndex.clear();
}

WalkedFileTable::Part& WalkedFileTable::partOfThisThread()
{
    std::lock_guard lock(m_mutex);
    m_parts.push_back(std::make_unique<Part>());
    return *m_parts.back();
}

std::uint32_t WalkedFileTable::folderOf(const QByteArray& prefix)
{
    std::lock_guard lock(m_mutex);
    const auto found = m_folderIndex.constFind(prefix);
    if (found != m_folderIndex.constEnd())
        return *found;
    const auto index = std::uint32_t(m_folders.size());
    m_folders.push_back({prefix, m_root});
    m_folderIndex.insert(prefix, index);
    return index;
}

const char* WalkedFileTable::Part::keepName(const char* bytes, std::size_t size)
{
    if (nameBlockFree < size + 1) {
        const std::size_t blockBytes = std::max(kNameBlockBytes, size + 1);
        nameBlocks.push_back(std::make_unique<char[]>(blockBytes));
        nameEnd = nameBlocks.back().get();
        nameBlockFree = blockBytes;
    }
    char* name = nameEnd;
    std::memcpy(name, bytes, size);
    name[size] = '\0';
    nameEnd += size + 1;
    nameBlockFree -= size + 1;
    return name;
}

void WalkedFileTable::add(const platform::FileEntry& entry)
{
    if (cursor.fill != m_fill)
        cursor = WalkedFileCursor{m_fill, &partOfThisThread(), QByteArray(), 0};
    // The folder is what comes before the name; a path that does not end with its name
    // (never met) keeps it whole as its folder, so the path still comes back exact.
    const QByteArray& bytes = entry.nativePath.bytes();
    const qsizetype nameSize = bytes.endsWith(entry.nativeName) ? entry.nativeName.size() : 0;
    const qsizetype prefixSize = bytes.size() - nameSize;
    const bool sameFolder = !cursor.prefix.isNull() && cursor.prefix.size() == prefixSize &&
                            std::memcmp(cursor.prefix.constData(), bytes.constData(), std::size_t(prefixSize)) == 0;
    if (!sameFolder) {
        cursor.prefix = bytes.left(prefixSize);
        cursor.folder = folderOf(cursor.prefix);
    }
    Part& part = *cursor.part;
    File file;
    file.identity = {dev_t(entry.device), ino_t(entry.inode)};
    file.sizeBytes = entry.sizeBytes;
    file.name = part.keepName(bytes.constData() + prefixSize, std::size_t(nameSize));
    file.folder = cursor.folder;
    part.files.push_back(file);
}

std::vector<const WalkedFileTable::File*> WalkedFileTable::files() const
{
    std::size_t count = 0;
    for (const auto& part : m_parts)
        count += part->files.size();
    std::vector<const File*> files;
    files.reserve(count);
    for (const auto& part : m_parts) {
        for (const File& file : part->files)
            files.push_back(&file);
    }
    return files;
}

platform::NativePath WalkedFileTable::path(const File& file) const
{
    const QByteArray& prefix = m_folders[file.folder].prefix;
    const auto nameSize = qsizetype(std::strlen(file.name));
    QByteArray bytes(prefix.size() + nameSize, Qt::Uninitialized);
    std::memcpy(bytes.data(), prefix.constData(), std::size_t(prefix.size()));
    std::memcpy(bytes.data() + prefix.size(), file.name, std::size_t(nameSize));
    return platform::NativePath(std::move(bytes));
}

bool WalkedFileTable::pathBefore(const File& a, const File& b) const
{
    return path(a) < path(b);
}

} // namespace zelvix
