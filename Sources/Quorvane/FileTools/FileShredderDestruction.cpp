// The destruction of one item: the shredder's stateless operations, safe on any thread.

#include "FileShredder.h"
#include "file-tools/FileShredderError.h"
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

// The parts of the file that hold blocks, each written over in pieces: a sparse file's
// holes hold nothing to destroy, and writing them would fill the disk with zeros.
template <typename Fill>
void writeOverBlocks(ShreddingOperations& operations, WritableFile& handle, char* piece, Fill fill)
{
    for (const ShreddingOperations::Range& range : operations.allocatedRanges(handle)) {
        operations.seek(handle, range.offset);
        for (std::int64_t remaining = range.length; remaining > 0;) {
            const std::size_t length = pieceOf(remaining);
            fill(piece, length);
            operations.write(handle, piece, length);
            remaining -= std::int64_t(length);
        }
    }
}

void zeroFile(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file)
{
    if (file.sizeBytes < 1)
        return;
    WritableFile handle = openForOverwrite(operations, parent, file, FileShredderError::cannotOpenForZeroing);
    static const std::array<char, kPieceBytes> zeros{};
    writeOverBlocks(operations, handle, const_cast<char*>(zeros.data()), [](char*, std::size_t) {});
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
        writeOverBlocks(operations, handle, piece.data(), [&](char* data, std::size_t length) {
            if (pass == 3)
                operations.fillRandom(data, length);
        });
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

/// Why the content of a regular file cannot be overwritten in `mode`, before anything is written.
void checkOverwritable(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file,
                       ShredMode mode)
{
    if (mode == ShredMode::quickForce || !file.isRegularFile())
        return;
    // Other names share this content: writing it would destroy them too.
    if (file.linkCount > 1)
        throw FileShredderError(FileShredderError::sharedByOtherNames);
    // Writing would land in new blocks and leave the old content where it was.
    if (file.sizeBytes > 0 && !operations.overwritesInPlace(parent, file))
        throw FileShredderError(FileShredderError::contentNotReachable);
}

void overwrite(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& file, ShredMode mode)
{
    if (mode == ShredMode::quickForce)
        return;
    checkOverwritable(operations, parent, file, mode);
    if (mode == ShredMode::secureZero)
        zeroFile(operations, parent, file);
    else
        overwriteThreePasses(operations, parent, file);
}

/// Whether a queued item may be destroyed whole, judged before anything is written: no
/// mount begins inside it (a folder or a file mounted there belongs to another place, often
/// one the path guard protects), and every file's content can be overwritten as the mode
/// asks. Throws the first reason it may not. A folder that cannot be listed as it is, is
/// unlocked as the destruction would unlock it.
void checkEntry(ShreddingOperations& operations, const DirectoryHandle& parent, const FileEntry& entry,
                ShredMode mode, std::uint64_t parentDevice)
{
    if (entry.type == FileType::symbolicLink || entry.type == FileType::other)
        return;
    if (entry.device != parentDevice || operations.isMountPoint(parent, entry))
        throw platform::FileSystemError(EBUSY, entry.path);
    if (entry.isRegularFile()) {
        checkOverwritable(operations, parent, entry, mode);
        return;
    }
    std::optional<DirectoryHandle> folder;
    try {
        folder = operations.openFolder(parent, entry);
        for (const FileEntry& child : operations.list(*folder))
            checkEntry(operations, *folder, child, mode, entry.device);
        return;
    } catch (const platform::FileSystemError& error) {
        if (error.errorNumber() != EACCES)
            throw;
    }
    operations.unlock(parent, entry);
    folder = operations.openFolder(parent, entry);
    for (const FileEntry& child : operations.list(*folder))
        checkEntry(operations, *folder, child, mode, entry.device);
}

/// Counts what a destruction has done, so a failure after it says the item is partly gone.
struct Destruction
{
    ShreddingOperations& operations;
    ShredMode mode;
    bool changedSomething = false;
};

void shredEntry(Destruction& run, const DirectoryHandle& parent, const FileEntry& entry, std::uint64_t parentDevice)
{
    ShreddingOperations& operations = run.operations;
    switch (entry.type) {
    case FileType::symbolicLink:
    case FileType::other:
        // A link loses only its own name; pipes, sockets and devices are never opened.
        operations.removeName(parent, entry.nativeName);
        run.changedSomething = true;
        return;
    case FileType::directory: {
        // Checked before, and again here: a mount that appeared since is never entered.
        if (entry.device != parentDevice || operations.isMountPoint(parent, entry))
            throw platform::FileSystemError(EBUSY, entry.path);
        // Unlocked first, so a locked folder can be listed and emptied.
        operations.unlock(parent, entry);
        const DirectoryHandle folder = operations.openFolder(parent, entry);
        for (const FileEntry& child : operations.list(folder))
            shredEntry(run, folder, child, entry.device);
        operations.removeFolder(parent, entry.nativeName);
        run.changedSomething = true;
        return;
    }
    case FileType::regular:
        if (entry.device != parentDevice || operations.isMountPoint(parent, entry))
            throw platform::FileSystemError(EBUSY, entry.path);
        if (entry.linkCount > 1) {
            overwrite(operations, parent, entry, run.mode);
            // Only this name goes; the content and its flags stay with the other names.
            operations.removeName(parent, entry.nativeName);
            run.changedSomething = true;
            return;
        }
        // A file whose content could not be overwritten stays as it was, its own permissions
        // included (not the ones it was given to go); one overwritten and then kept by a
        // failed removal is changed anyway, and keeps them changed.
        const std::optional<unsigned> permissions = operations.unlock(parent, entry);
        try {
            overwrite(operations, parent, entry, run.mode);
        } catch (...) {
            if (permissions)
                operations.setPermissions(parent, entry, *permissions);
            throw;
        }
        if (run.mode != ShredMode::quickForce && entry.sizeBytes > 0)
            run.changedSomething = true;
        sanitizeAndRemove(operations, parent, entry);
        run.changedSomething = true;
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
                             platform::ShreddingOperations& operations, bool* partlyDestroyed)
{
    if (partlyDestroyed)
        *partlyDestroyed = false;
    SafetyGuard::shared().validatePath(path);
    const QueuedItem item = locate(operations, path);
    // The whole item is judged first, so a refusal leaves every byte of it in place.
    checkEntry(operations, item.folder, item.entry, mode, item.folderDevice);
    Destruction run{operations, mode};
    try {
        shredEntry(run, item.folder, item.entry, item.folderDevice);
    } catch (...) {
        if (partlyDestroyed)
            *partlyDestroyed = run.changedSomething;
        throw;
    }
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
