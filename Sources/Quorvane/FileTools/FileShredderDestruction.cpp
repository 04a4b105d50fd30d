// The destruction of one item: the shredder's stateless operations, safe on any thread.

#include "FileShredder.h"
#include "FileShredderError.h"
#include "FileSystemError.h"
#include "FileTreeWalker.h"
#include "SafetyGuard.h"
#include "ShreddingOperations.h"

#include <QFile>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>
#include <vector>

namespace zelvix {
namespace {

using platform::DirectoryHandle;
using platform::FileEntry;
using platform::FileType;
using platform::ShreddingOperations;
using platform::WritableFile;

/// Every pass writes the file's length in pieces of this size, the last one shorter.
constexpr std::size_t kPieceBytes = 65536;

std::size_t pieceOf(std::int64_t remaining)
{
    return std::size_t(std::min<std::int64_t>(remaining, std::int64_t(kPieceBytes)));
}

WritableFile openForOverwrite(ShreddingOperations& operations, const DirectoryHandle& parent,
                              const FileEntry& file, FileShredderError::Code failure)
{
    try {
        return operations.openForWriting(parent, file);
    } catch (const platform::FileSystemError&) {
        throw FileShredderError(failure);
    }
}

void zeroFile(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file)
{
    if (file.sizeBytes < 1)
        return;
    WritableFile handle = openForOverwrite(operations, parent, file, FileShredderError::cannotOpenForZeroing);
    static const std::array<char, kPieceBytes> zeros{};
    for (std::int64_t remaining = handle.size(); remaining > 0;) {
        const std::size_t piece = pieceOf(remaining);
        operations.write(handle, zeros.data(), piece);
        remaining -= std::int64_t(piece);
    }
    operations.synchronize(handle);
}

void overwriteThreePasses(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file)
{
    if (file.sizeBytes < 1)
        return;
    WritableFile handle = openForOverwrite(operations, parent, file, FileShredderError::cannotOpenForDoD);
    operations.rewind(handle);
    std::vector<char> piece(kPieceBytes);
    for (int pass = 1; pass <= 3; ++pass) {
        if (pass < 3)
            std::fill(piece.begin(), piece.end(), pass == 1 ? char(0x00) : char(0xFF));
        for (std::int64_t remaining = handle.size(); remaining > 0;) {
            const std::size_t length = pieceOf(remaining);
            if (pass == 3)
                operations.fillRandom(piece.data(), length);
            operations.write(handle, piece.data(), length);
            remaining -= std::int64_t(length);
        }
        operations.synchronize(handle);
        if (pass == 3) {
            operations.truncate(handle);
            return;
        }
        operations.rewind(handle);
    }
}

/// Strips, renames and removes a file of one name.
void sanitizeAndRemove(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file)
{
    operations.stripExtendedAttributes(parent, file);
    const QByteArray temporary = QFile::encodeName(FileShredder::temporaryName());
    if (operations.rename(parent, file, temporary))
        operations.removeName(parent, temporary);
    else
        operations.removeName(parent, file.nativeName);
}

void overwrite(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file, ShredMode mode)
{
    if (mode == ShredMode::quickForce)
        return;
    // Other names share this content: writing it would destroy them too.
    if (file.isRegularFile() && file.linkCount > 1)
        throw FileShredderError(FileShredderError::sharedByOtherNames);
    if (mode == ShredMode::secureZero)
        zeroFile(operations, parent, file);
    else
        overwriteThreePasses(operations, parent, file);
}

void shredEntry(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& entry,
                ShredMode mode, std::uint64_t parentDevice)
{
    switch (entry.type) {
    case FileType::symbolicLink:
    case FileType::other:
        // A link loses only its own name; pipes, sockets and devices are never opened.
        operations.removeName(parent, entry.nativeName);
        return;
    case FileType::directory: {
        if (entry.device != parentDevice)
            throw platform::FileSystemError(EBUSY, entry.path);
        // Unlocked first, so a locked folder can be listed and emptied.
        operations.unlock(parent, entry);
        const DirectoryHandle folder = operations.openFolder(parent, entry);
        for (const FileEntry& child : operations.list(folder))
            shredEntry(operations, folder, child, mode, entry.device);
        operations.removeFolder(parent, entry.nativeName);
        return;
    }
    case FileType::regular:
        if (entry.linkCount > 1) {
            overwrite(operations, parent, entry, mode);
            // Only this name goes; the content and its flags stay with the other names.
            operations.removeName(parent, entry.nativeName);
            return;
        }
        operations.unlock(parent, entry);
        overwrite(operations, parent, entry, mode);
        sanitizeAndRemove(operations, parent, entry);
        return;
    }
}

/// A queued item with the folder holding it and that folder's device.
struct QueuedItem
{
    DirectoryHandle folder;
    FileEntry entry;
    std::uint64_t folderDevice = 0;
};

/// The item at `path`; throws when nothing is there, so a path that is gone is never counted
/// as destroyed.
QueuedItem locate(ShreddingOperations& operations, const platform::NativePath& path)
{
    ShreddingOperations::Location location = operations.locate(path);
    if (!location.entry)
        throw platform::FileSystemError(ENOENT, path.displayText());
    const std::uint64_t device = operations.describeSelf(location.folder).device;
    return QueuedItem{std::move(location.folder), std::move(*location.entry), device};
}

} // namespace

QString FileShredder::temporaryName()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".tmp");
}

std::int64_t FileShredder::nonisolatedCalculateSize(const platform::NativePath& path)
{
    try {
        const auto location = platform::ShreddingOperations::system().locate(path);
        if (!location.entry)
            return 0;
        if (location.entry->isDirectory())
            return platform::FileTreeWalker::directorySize(location.entry->nativePath,
                                                           {.skipHidden = true, .anchor = {}});
        // A link frees only its own name; a pipe or a device holds nothing on the disk.
        return location.entry->isRegularFile() ? location.entry->sizeBytes : 0;
    } catch (const UserFacingError&) {
        return 0;
    }
}

void FileShredder::shredItem(const platform::NativePath& path, ShredMode mode,
                             platform::ShreddingOperations& operations)
{
    SafetyGuard::shared().validatePath(path);
    const QueuedItem item = locate(operations, path);
    shredEntry(operations, item.folder, item.entry, mode, item.folderDevice);
}

void FileShredder::shredItem(const platform::NativePath& path, ShredMode mode)
{
    shredItem(path, mode, platform::ShreddingOperations::system());
}

void FileShredder::overwriteWithZeros(const platform::NativePath& path, platform::ShreddingOperations& operations)
{
    const QueuedItem item = locate(operations, path);
    overwrite(operations, item.folder, item.entry, ShredMode::secureZero);
}

void FileShredder::overwriteDoD5220(const platform::NativePath& path, platform::ShreddingOperations& operations)
{
    const QueuedItem item = locate(operations, path);
    overwrite(operations, item.folder, item.entry, ShredMode::militaryDoD);
}

} // namespace zelvix
