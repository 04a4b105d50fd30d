#include "QuarantineManager.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "GuardJson.h"
#include "GuardModelDecodingError.h"
#include "GuardPhrase.h"
#include "ItemTransfer.h"
#include "PayloadName.h"
#include "ProtectedPlaces.h"
#include "QuarantineError.h"
#include "RegularFile.h"
#include "ResolvedPlace.h"
#include "PinnedItem.h"
#include "VaultSeal.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {

using platform::DirectoryHandle;
namespace ItemTransfer = platform::ItemTransfer;

namespace {

const QString vaultRelativePath = QStringLiteral("Zelvix/Guard/QuarantineVault");
const QByteArray metadataName = QByteArrayLiteral("metadata.json");
// A metadata file is a few hundred bytes; anything far larger is no record of ours.
constexpr qint64 maxMetadataBytes = 1024 * 1024;

bool isAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

// The vault's own folders are never taken into it, whichever data folder it lives in.
QStringList applicationPlacesWith(const QString& dataFolder)
{
    QStringList places = ProtectedPlaces::defaultApplicationPlaces();
    if (dataFolder.startsWith(QLatin1Char('/')))
        places.append(dataFolder + QStringLiteral("/Zelvix"));
    return places;
}


// A payload goes back out of the vault readable, and a folder enterable, so it can move.
void unlockPayload(const DirectoryHandle& item, const QByteArray& payload)
{
    const auto attributes = ItemTransfer::attributes(item, payload);
    if (attributes && !attributes->isSymbolicLink)
        ItemTransfer::setMode(item, payload, attributes->isDirectory ? 0700 : 0644);
}

// A path that opens the entry `name` of the open folder, whatever bytes it has.
platform::NativePath entryPath(const DirectoryHandle& folder, const QByteArray& name)
{
    return platform::NativePath("/proc/self/fd/" + QByteArray::number(folder.descriptor()) + '/' + name);
}

// The digest of the regular file `name` in `folder`, read without following a link and
// without moving its access time.
QString digestIn(const DirectoryHandle& folder, const QByteArray& name)
{
    platform::RegularFile file = platform::RegularFile::open(
        entryPath(folder, name),
        platform::RegularFile::Options{.noFollow = true, .keepAccessTime = true, .expected = std::nullopt});
    return platform::FileDigest::ofFile(platform::FileDigest::Algorithm::sha256, file);
}

// Removes an item folder this process made; a payload folder is opened up first.
void dropItemFolder(const DirectoryHandle& vault, const QByteArray& itemName)
{
    ItemTransfer::setFolderModes(vault, itemName, 0700);
    ItemTransfer::remove(vault, itemName);
}

} // namespace

QuarantineManager& QuarantineManager::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static QuarantineManager& manager = *new QuarantineManager;
    return manager;
}

QString QuarantineManager::defaultDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QuarantineManager::QuarantineManager(QString dataFolder, platform::HostPaths hostPaths)
    : m_dataFolder(QDir::cleanPath(dataFolder)), m_hostPaths(hostPaths),
      m_guard(std::move(hostPaths), applicationPlacesWith(m_dataFolder))
{
    ensureVaultDirectoryExists();
}

QString QuarantineManager::vaultPath() const
{
    return m_dataFolder + QLatin1Char('/') + vaultRelativePath;
}

QUrl QuarantineManager::vaultDirectoryURL() const
{
    return QUrl::fromLocalFile(vaultPath() + QLatin1Char('/'));
}

DirectoryHandle QuarantineManager::openVault() const
{
    return openVaultFolder(vaultRelativePath.split(QLatin1Char('/')));
}

DirectoryHandle QuarantineManager::openSealFolder() const
{
    // Beside the vault, not in it: the vault holds item folders only.
    QStringList parts = vaultRelativePath.split(QLatin1Char('/'));
    parts.removeLast();
    return openVaultFolder(parts);
}

DirectoryHandle QuarantineManager::openVaultFolder(const QStringList& parts) const
{
    // Without a data folder there is no vault (never one below "/").
    if (!m_dataFolder.startsWith(QLatin1Char('/')))
        throw platform::FileSystemError(ENOENT, m_dataFolder);
    if (!QDir().mkpath(m_dataFolder))
        throw platform::FileSystemError(EACCES, m_dataFolder);
    // The data folder is the user's own (it may itself be a link); below it nothing is followed.
    DirectoryHandle folder = DirectoryHandle::open(m_dataFolder, m_dataFolder);
    if (!folder.isOpen())
        throw platform::FileSystemError(errno ? errno : ENOENT, m_dataFolder);
    for (const QString& part : parts)
        folder = ItemTransfer::makeDirectory(folder, QFile::encodeName(part), 0700);
    return folder;
}

void QuarantineManager::ensureVaultDirectoryExists() const
{
    try {
        openVault();
    } catch (const platform::FileSystemError&) {
    }
}

QString QuarantineManager::computeSHA256(const QUrl& url)
{
    return digestOf(platform::NativePath::fromText(url.toLocalFile()));
}

QString QuarantineManager::digestOf(const platform::NativePath& hostPath)
{
    // Reading for the digest leaves the access time the item keeps in the vault.
    platform::RegularFile file = platform::RegularFile::open(
        hostPath,
        platform::RegularFile::Options{.noFollow = false, .keepAccessTime = true, .expected = std::nullopt});
    return platform::FileDigest::ofFile(platform::FileDigest::Algorithm::sha256, file);
}

void QuarantineManager::writeMetadata(const QString& path, const QByteArray& contents) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        throw platform::FileSystemError(errno ? errno : EIO, path);
}

QuarantineRecord QuarantineManager::isolate(const QUrl& url, const GuardSentence& threat,
                                            FindingCategory category)
{
    // The URL's encoded path is the file's bytes: a name that is not UTF-8 is never turned
    // into text and back, which would name another file (one whose name holds U+FFFD).
    const QuarantineTarget target = QuarantineTarget::atUrl(url);
    // A relative path names no one place: it is never taken as one below "/".
    if (!target.path.bytes().startsWith('/')) {
        m_guard.validatePath(url);
        throw SafetyError::invalidPath(url.path(QUrl::FullyDecoded));
    }
    try {
        return isolateItem(url, target, threat, category);
    } catch (const platform::FileSystemError& error) {
        throw QuarantineError::naming(error);
    }
}

QuarantineRecord QuarantineManager::isolate(const platform::NativePath& path, const GuardSentence& threat,
                                            FindingCategory category)
{
    return isolate(QuarantineTarget{.path = path}, threat, category);
}

QuarantineRecord QuarantineManager::isolate(const QuarantineTarget& target, const GuardSentence& threat,
                                            FindingCategory category)
{
    const platform::NativePath& path = target.path;
    if (!path.bytes().startsWith('/')) {
        m_guard.validatePath(path);
        throw SafetyError::invalidPath(path.displayText());
    }
    try {
        return isolateItem(path.toLocalFileUrl(), target, threat, category);
    } catch (const platform::FileSystemError& error) {
        throw QuarantineError::naming(error);
    }
}

namespace {

// Whether the item found is the one the finding read. A link is judged by what it leads to,
// since that is what the finding read; the link itself is what moves.
bool isTheTarget(const QuarantineTarget& target, const DirectoryHandle& parent, const QByteArray& name,
                 const struct stat& item)
{
    if (!target.identity && !target.sizeBytes)
        return true;
    struct stat seen = item;
    if (S_ISLNK(item.st_mode) && ::fstatat(parent.descriptor(), name.constData(), &seen, 0) != 0)
        return false;
    if (target.identity && (seen.st_dev != target.identity->device || seen.st_ino != target.identity->inode))
        return false;
    return !target.sizeBytes || (S_ISREG(seen.st_mode) && seen.st_size == *target.sizeBytes);
}

bool isSameItem(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

QuarantineRecord QuarantineManager::isolateItem(const QUrl& url, const QuarantineTarget& target,
                                                const GuardSentence& threat, FindingCategory category)
{
    const platform::NativePath& path = target.path;
    ensureVaultDirectoryExists();
    const QString shown = path.displayText();
    // What the guard is about to judge: without an identity from a finding, the item that
    // moves must be this one, never one swapped in at the path after the guard judged it.
    struct stat judged
    {
    };
    const bool wasThere = ::lstat(m_hostPaths.map(path).data(), &judged) == 0;
    if (!wasThere && (errno == ENOENT || errno == ENOTDIR))
        throw QuarantineError(QuarantineError::Kind::fileNotFound, shown);
    m_guard.validatePath(path);

    // A folder on the way may be a link (a home or Downloads folder on another disk): it is
    // resolved once, the place it leads to is checked, and from there on every folder is
    // opened without following a link, so one swapped for a link later is refused.
    const ResolvedPlace where = ResolvedPlace::of(path, m_guard, m_hostPaths);
    if (!(where.path() == ResolvedPlace::cleaned(path)))
        m_guard.validatePath(where.path());
    const DirectoryHandle parent = DirectoryHandle::open(where.hostParent, platform::NativePath("/"));
    const QByteArray& name = where.name;
    if (!parent.isOpen())
        throw platform::FileSystemError(errno ? errno : ENOENT, where.parent.displayText());
    // The item itself, opened without following a link: what it is and its digest describe
    // this one item, and no link put there meanwhile.
    const PinnedItem pinned(parent, name, shown);
    const struct stat& found = pinned.status();
    const auto attributes = ItemTransfer::attributes(parent, name);
    if (!attributes)
        throw platform::FileSystemError(errno, shown);
    // Another file at the finding's path (swapped in since the scan, or a sibling whose name
    // only shows alike) is not the threat: it stays, and the finding's file is not there.
    if (!isTheTarget(target, parent, name, found) ||
        (!target.identity && (!wasThere || !pinned.is(judged))))
        throw QuarantineError(QuarantineError::Kind::fileNotFound, shown);
    // A link's target cannot change: where the pinned link leads is judged too, so the guard's
    // word stands for this link even if another item stood at the path while it looked.
    if (!target.identity && S_ISLNK(found.st_mode))
        m_guard.validatePath(pinned.linkDestination(where.parent));

    QString digest;
    try {
        // A link's digest is that of what it leads to, as the finding read it.
        digest = S_ISREG(found.st_mode) ? pinned.digest() : digestOf(where.hostPath());
    } catch (const platform::FileSystemError&) {
        digest = QStringLiteral("unknown");
    }
    if (target.sha256 && digest != QLatin1String("unknown") && digest != *target.sha256)
        throw QuarantineError(QuarantineError::Kind::fileNotFound, shown);

    const QUuid id = QUuid::createUuid();
    const QByteArray itemName = QFile::encodeName(GuardJson::uuidText(id));
    const DirectoryHandle vault = openVault();
    // Before anything moves: without its key no record can be sealed.
    const QByteArray sealKey = VaultSeal::key(openSealFolder());
    const DirectoryHandle item = ItemTransfer::makeDirectory(vault, itemName, 0700);
    const QByteArray payloadName = PayloadName::within(item, name);

    const int moveError = ItemTransfer::rename(parent, name, item, payloadName);
    const bool copied = moveError == EXDEV;
    if (copied) {
        try {
            ItemTransfer::copy(parent, name, item, payloadName);
        } catch (const platform::FileSystemError& error) {
            dropItemFolder(vault, itemName);
            throw QuarantineError(
                QuarantineError::Kind::ioError,
                GuardSentence::of(GuardPhraseKind::vaultMoveFailed,
                                   {QuarantineError::pathAndReason(error.path(), error.errorNumber())}));
        }
    } else if (moveError != 0) {
        dropItemFolder(vault, itemName);
        throw QuarantineError(QuarantineError::Kind::ioError,
                              GuardSentence::of(GuardPhraseKind::vaultMoveFailed,
                                                 {QuarantineError::pathAndReason(shown, moveError)}));
    }
    // What arrived must be what was checked: an item swapped in between the check and the
    // move goes back, and so does a copy whose content is not the one the finding read.
    struct stat arrived
    {
    };
    const bool statted = ::fstatat(item.descriptor(), payloadName.constData(), &arrived, AT_SYMLINK_NOFOLLOW) == 0;
    bool isChecked = statted && (copied ? (arrived.st_mode & S_IFMT) == (found.st_mode & S_IFMT) &&
                                              (!S_ISREG(found.st_mode) || arrived.st_size == found.st_size)
                                        : isSameItem(arrived, found));
    const bool digestKnown = digest != QLatin1String("unknown");
    if (isChecked && copied && (digestKnown || target.sha256) && S_ISREG(arrived.st_mode)) {
        try {
            isChecked = digestIn(item, payloadName) == (digestKnown ? digest : *target.sha256);
        } catch (const platform::FileSystemError&) {
            isChecked = false;
        }
    }
    if (!isChecked) {
        if (!copied && statted && ItemTransfer::rename(item, payloadName, parent, name) != 0)
            throw QuarantineError(QuarantineError::Kind::ioError,
                                  GuardSentence::of(GuardPhraseKind::vaultMoveFailed,
                                                     {QuarantineError::pathAndReason(shown, EEXIST)}));
        dropItemFolder(vault, itemName);
        throw QuarantineError(QuarantineError::Kind::fileNotFound, shown);
    }
    // A digest the original did not give (its owner may not read it) is taken from the
    // item in the vault, so a restore can tell the payload it gets back.
    if (!digestKnown && S_ISREG(arrived.st_mode)) {
        try {
            digest = digestIn(item, payloadName);
        } catch (const platform::FileSystemError&) {
        }
    }
    ItemTransfer::setMode(item, payloadName, 0);

    const platform::NativePath payload =
        platform::NativePath::fromText(vaultPath()).child(itemName).child(payloadName);
    QuarantineRecord record{
        .id = id,
        .originalURL = url,
        .vaultURL = QUrl::fromLocalFile(payload.displayText()),
        .quarantinedAt = QDateTime::currentDateTimeUtc(),
        .fileSizeBytes = attributes->sizeBytes,
        .originalPosixPermissions = qint64(attributes->mode),
        .originalOwnerUID = attributes->ownerId,
        .originalOwnerGID = attributes->groupId,
        .sha256 = digest,
        .threatName = threat.polish(),
        .threatSentence = threat,
        .category = category,
        .originalNativePath = path.isExactText() ? platform::NativePath() : path,
        .vaultNativePath = payload.isExactText() ? platform::NativePath() : payload,
        .seal = QString(),
    };
    record.seal = VaultSeal::of(record, sealKey);
    try {
        writeMetadata(item.path() + QLatin1Char('/') + QFile::decodeName(metadataName),
                      record.metadataFileContents());
    } catch (...) {
        // Without its metadata the item would be invisible: it goes back to its place.
        if (!copied) {
            if (!attributes->isSymbolicLink)
                ItemTransfer::setMode(item, payloadName, attributes->mode);
            if (ItemTransfer::rename(item, payloadName, parent, name) != 0)
                throw;
        }
        dropItemFolder(vault, itemName);
        throw;
    }

    if (copied) {
        platform::RemovalResult removal;
        const int removeError = ItemTransfer::remove(parent, name, &removal);
        if (removeError != 0) {
            // A folder partly removed lives on whole in the vault, which keeps it listed.
            if (removal.removedItems == 0)
                dropItemFolder(vault, itemName);
            throw QuarantineError(QuarantineError::Kind::ioError,
                                  GuardSentence::of(GuardPhraseKind::vaultMoveFailed,
                                                     {QuarantineError::pathAndReason(shown, removeError)}));
        }
    }
    return record;
}

QString QuarantineManager::checkedItemName(const QuarantineRecord& record) const
{
    const QString itemName = GuardJson::uuidText(record.id);
    const QString itemFolder = vaultPath() + QLatin1Char('/') + itemName;
    const QString payload = record.vaultURL.path(QUrl::FullyDecoded);
    const QString name = payload.mid(itemFolder.size() + 1);
    const platform::NativePath bytes = record.vaultPath();
    const bool inItemFolder = record.vaultURL.isLocalFile() &&
                              payload.startsWith(itemFolder + QLatin1Char('/')) &&
                              PayloadName::isPayloadName(name) &&
                              !name.contains(QLatin1Char('/')) && !name.contains(QChar(u'\0')) &&
                              bytes.parentPath() == platform::NativePath::fromText(itemFolder) &&
                              PayloadName::isPayloadName(bytes.displayName());
    if (!inItemFolder)
        throw QuarantineError(QuarantineError::Kind::metadataCorrupted, payload);
    return itemName;
}

DirectoryHandle QuarantineManager::openItem(const DirectoryHandle& vault, const QString& itemName) const
{
    const QByteArray nativeName = QFile::encodeName(itemName);
    const auto attributes = ItemTransfer::attributes(vault, nativeName);
    if (!attributes)
        return {};
    if (!attributes->isDirectory || attributes->isSymbolicLink)
        throw QuarantineError(QuarantineError::Kind::metadataCorrupted,
                              vault.path() + QLatin1Char('/') + itemName);
    return ItemTransfer::makeDirectory(vault, nativeName, 0700);
}

QuarantineRestoreOutcome QuarantineManager::restore(const QuarantineRecord& record)
{
    try {
        return restoreItem(record);
    } catch (const platform::FileSystemError& error) {
        throw QuarantineError::naming(error);
    }
}

QuarantineRestoreOutcome QuarantineManager::restoreItem(const QuarantineRecord& record)
{
    const QString itemName = checkedItemName(record);
    const platform::NativePath original = ResolvedPlace::cleaned(record.originalPath());
    const QString shown = original.displayText();
    if ((record.originalNativePath.isEmpty() && !record.originalURL.isLocalFile()) ||
        !record.originalPath().bytes().startsWith('/') || isAtOrBelow(shown, vaultPath()))
        throw QuarantineError(QuarantineError::Kind::metadataCorrupted,
                              record.originalPath().displayText());
    // The place it goes back to is checked where it really is, links on the way resolved.
    m_guard.validateDestination(original);
    const ResolvedPlace where = ResolvedPlace::of(original, m_guard, m_hostPaths);
    const QString destination = where.path().displayText();
    const ProtectedPlaces& places = m_guard.places();
    const auto startup = places.persistencePlaceOf(places.asNamed(destination));
    if (startup && startup != places.persistencePlaceOf(shown))
        throw SafetyError::persistenceDestination(destination);

    const QString payloadPath = record.vaultPath().displayText();
    const QByteArray payloadName = record.vaultPath().fileName();
    const DirectoryHandle vault = openVault();
    const DirectoryHandle item = openItem(vault, itemName);
    const auto payload = item.isOpen() ? ItemTransfer::attributes(item, payloadName) : std::nullopt;
    if (!payload)
        throw QuarantineError(QuarantineError::Kind::fileNotFound,
                              GuardSentence::of(GuardPhraseKind::vaultPayloadMissing, {payloadPath}));
    // The record must be the one the vault wrote: an edited one (another place to go back to,
    // another digest) is refused. One written before records were sealed cannot say where it
    // came from, so it never goes into a start-up place.
    if (record.seal.isEmpty()) {
        if (startup)
            throw SafetyError::persistenceDestination(destination);
    } else if (record.seal != VaultSeal::of(record, VaultSeal::key(openSealFolder()))) {
        throw QuarantineError(QuarantineError::Kind::metadataCorrupted,
                              vault.path() + QLatin1Char('/') + itemName + QLatin1Char('/') +
                                  QFile::decodeName(metadataName));
    }

    struct stat st
    {
    };
    if (::lstat(where.hostPath().data(), &st) == 0)
        throw QuarantineError(QuarantineError::Kind::destinationExists,
                              GuardSentence::of(GuardPhraseKind::vaultOriginalPathTaken,
                                                 {record.originalPath().displayText()}));

    unlockPayload(item, payloadName);
    // The payload must be the content that was taken.
    if (!payload->isDirectory && !payload->isSymbolicLink && record.sha256 != QLatin1String("unknown")) {
        QString now;
        try {
            now = digestIn(item, payloadName);
        } catch (const platform::FileSystemError&) {
        }
        if (now != record.sha256) {
            ItemTransfer::setMode(item, payloadName, 0);
            throw QuarantineError(QuarantineError::Kind::metadataCorrupted, payloadPath);
        }
    }
    const DirectoryHandle parent = ItemTransfer::makePath(where.hostParent, 0777);
    const QByteArray& name = where.name;
    const int moveError = ItemTransfer::rename(item, payloadName, parent, name);
    if (moveError == EXDEV)
        ItemTransfer::copy(item, payloadName, parent, name);
    else if (moveError != 0)
        throw platform::FileSystemError(moveError, shown);

    // The set-id bits stay off: the item was judged a threat, and a program that gets its
    // privileges back is the user's explicit choice, not a side effect of a restore.
    QuarantineRestoreOutcome outcome;
    const auto restored = ItemTransfer::attributes(parent, name);
    if (restored && !restored->isSymbolicLink) {
        const mode_t original = mode_t(record.originalPosixPermissions);
        ItemTransfer::setMode(parent, name, original & 01777);
        outcome.droppedModeBits = original & (S_ISUID | S_ISGID);
    }
    dropItemFolder(vault, QFile::encodeName(itemName));
    return outcome;
}

void QuarantineManager::permanentlyDelete(const QuarantineRecord& record)
{
    try {
        deleteItem(record);
    } catch (const platform::FileSystemError& error) {
        throw QuarantineError::naming(error);
    }
}

void QuarantineManager::deleteItem(const QuarantineRecord& record)
{
    const QString itemName = checkedItemName(record);
    const DirectoryHandle vault = openVault();
    const DirectoryHandle item = openItem(vault, itemName);
    if (!item.isOpen())
        return;
    const QByteArray payloadName = record.vaultPath().fileName();
    const auto payload = ItemTransfer::attributes(item, payloadName);
    // A folder without its search bit keeps its entries; links are never followed.
    if (payload && payload->isDirectory)
        ItemTransfer::setFolderModes(item, payloadName, 0700);
    else if (payload && !payload->isSymbolicLink)
        ItemTransfer::setMode(item, payloadName, 0600);
    const QByteArray nativeName = QFile::encodeName(itemName);
    ItemTransfer::setFolderModes(vault, nativeName, 0700);
    if (const int error = ItemTransfer::remove(vault, nativeName))
        throw platform::FileSystemError(error, vault.path() + QLatin1Char('/') + itemName);
}

QList<QuarantineRecord> QuarantineManager::listQuarantinedItems() const
{
    QList<QuarantineRecord> records;
    DirectoryHandle vault;
    try {
        vault = openVault();
    } catch (const platform::FileSystemError&) {
        return records;
    }
    const auto names = vault.names();
    if (!names)
        return records;
    for (const QByteArray& name : *names) {
        if (name.startsWith('.'))
            continue;
        const auto attributes = ItemTransfer::attributes(vault, name);
        if (!attributes || !attributes->isDirectory)
            continue;
        try {
            const QString metadataPath = vault.path() + QLatin1Char('/') + QFile::decodeName(name) +
                                         QLatin1Char('/') + QFile::decodeName(metadataName);
            platform::RegularFile file = platform::RegularFile::open(
                metadataPath, platform::RegularFile::Options{
                                  .noFollow = true, .keepAccessTime = false, .expected = std::nullopt});
            const QuarantineRecord stored = QuarantineRecord::fromMetadataFile(file.readUpTo(maxMetadataBytes));
            records.append(stored.withThreatSentence());
            // Stored before the vault kept the title's sentence: written once in the present form
            // (which the earlier reader still reads, the Polish title being kept beside it). A
            // vault it cannot write keeps the earlier form and reads the same next time.
            if (!stored.threatSentence) {
                try {
                    writeMetadata(metadataPath, records.constLast().metadataFileContents());
                } catch (const platform::FileSystemError&) {
                }
            }
        } catch (const platform::FileSystemError&) {
        } catch (const GuardModelDecodingError&) {
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const QuarantineRecord& a, const QuarantineRecord& b) {
                         return a.quarantinedAt > b.quarantinedAt;
                     });
    return records;
}

} // namespace zelvix
