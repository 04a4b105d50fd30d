#include "FreedesktopTrash.h"

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "MountBoundary.h"
#include "MountTableSnapshot_p.h"
#include "OwnFileOperations.h"
#include "PathProbe.h"
#include "XdgBaseFolders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <set>

namespace zelvix::platform {
namespace {

constexpr int kMaxNameAttempts = 10000;
const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

bool lstatPath(const QString& path, struct stat& st)
{
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isPlainDirectory(const QString& path, struct stat* out = nullptr)
{
    struct stat st
    {
    };
    if (!lstatPath(path, st) || !S_ISDIR(st.st_mode))
        return false;
    if (out)
        *out = st;
    return true;
}

// A folder of ours: created private when missing, never a link, owned by us.
bool ensurePrivateDirectory(const QString& path)
{
    ::mkdir(QFile::encodeName(path).constData(), 0700);
    struct stat st
    {
    };
    return isPlainDirectory(path, &st) && st.st_uid == ::geteuid();
}

bool ensureTrashFolder(const QString& trash)
{
    return ensurePrivateDirectory(trash) && ensurePrivateDirectory(trash + QStringLiteral("/files")) &&
           ensurePrivateDirectory(trash + QStringLiteral("/info"));
}

// Which mount holds `path` (the path itself when `path` is a mount's root): its mount id,
// else (a kernel that has none) its device, so a bind mount from the same disk is a place of
// its own, as `rename` sees it.
std::optional<std::uint64_t> placeOf(const QByteArray& native)
{
    if (const auto id = mountIdAt(AT_FDCWD, native.constData()))
        return *id;
    struct stat st
    {
    };
    if (::lstat(native.constData(), &st) != 0)
        return std::nullopt;
    return std::uint64_t(st.st_dev) | (std::uint64_t(1) << 63);
}

// The top folder of the mount holding `path`: the mount point the table gives for its id,
// else the highest ancestor in the same mount.
QString volumeTop(const QString& path, std::uint64_t place)
{
    const auto table = detail::MountTableSnapshot::current();
    const auto point = table->pointOf.constFind(place);
    if (point != table->pointOf.constEnd() && (path == *point || *point == QLatin1String("/") ||
                                               path.startsWith(*point + QLatin1Char('/'))))
        return *point;
    QString top = path;
    QString current = path;
    while (current != QLatin1String("/")) {
        const qsizetype slash = current.lastIndexOf(QLatin1Char('/'));
        const QString parent = slash <= 0 ? QStringLiteral("/") : current.left(slash);
        if (placeOf(QFile::encodeName(parent)) != place)
            break;
        top = parent;
        current = parent;
    }
    return top;
}

QString volumeTrashFor(const QString& top)
{
    const QString uid = QString::number(::geteuid());
    const QString base = top == QLatin1String("/") ? QString() : top;
    struct stat st
    {
    };
    const QString shared = base + QStringLiteral("/.Trash");
    if (isPlainDirectory(shared, &st) && (st.st_mode & S_ISVTX)) {
        const QString mine = shared + QLatin1Char('/') + uid;
        if (ensureTrashFolder(mine))
            return mine;
    }
    const QString own = base + QStringLiteral("/.Trash-") + uid;
    if (ensureTrashFolder(own))
        return own;
    return {};
}

// The mount of `path`, or of its nearest existing ancestor.
std::optional<std::uint64_t> nearestPlace(QString path)
{
    for (;;) {
        if (const auto place = placeOf(QFile::encodeName(path)))
            return place;
        if (path == QLatin1String("/") || path.isEmpty())
            return std::nullopt;
        path = QFileInfo(path).path();
    }
}

QString deletionDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("%1-%2-%3T%4:%5:%6")
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(two(d.month()), two(d.day()), two(t.hour()), two(t.minute()), two(t.second()));
}

/// The longest name a folder entry may have.
constexpr qsizetype kNameMax = 255;

QByteArray numberedName(const QByteArray& base, int attempt)
{
    if (attempt == 1)
        return base;
    const QByteArray number = QByteArray::number(attempt);
    const qsizetype dot = base.lastIndexOf('.');
    if (dot <= 0)
        return base + '.' + number;
    return base.left(dot) + '.' + number + base.mid(dot);
}

// The name in "files", short enough that its record's name (with ".trashinfo") is a valid
// name too: a 255-byte name loses bytes before its extension, never inside a UTF-8 sequence.
QByteArray candidateName(const QByteArray& base, int attempt)
{
    QByteArray name = numberedName(base, attempt);
    const qsizetype excess = name.size() + kInfoSuffix.size() - kNameMax;
    if (excess <= 0)
        return name;
    const qsizetype dot = name.lastIndexOf('.');
    const qsizetype tailStart = dot > 0 && name.size() - dot < kNameMax / 2 ? dot : name.size();
    qsizetype cut = tailStart - excess;
    while (cut > 0 && (quint8(name[cut]) & 0xC0) == 0x80)
        --cut;
    if (cut <= 0)
        return name.right(kNameMax - kInfoSuffix.size());
    return name.left(cut) + name.mid(tailStart);
}

bool writeAll(int fd, const QByteArray& data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.constData() + done, size_t(data.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

bool moveInto(const QString& trash, const QByteArray& source, const QByteArray& recordedPath)
{
    const DirectoryHandle files = DirectoryHandle::open(trash + QStringLiteral("/files"), trash);
    const DirectoryHandle info = DirectoryHandle::open(trash + QStringLiteral("/info"), trash);
    if (!files.isOpen() || !info.isOpen())
        return false;
    const QByteArray base = source.mid(source.lastIndexOf('/') + 1);
    const QByteArray record = "[Trash Info]\nPath=" + recordedPath.toPercentEncoding("/") +
                              "\nDeletionDate=" + deletionDate().toLatin1() + "\n";

    for (int attempt = 1; attempt <= kMaxNameAttempts; ++attempt) {
        const QByteArray name = candidateName(base, attempt);
        const QByteArray infoName = name + kInfoSuffix;
        const int fd =
            ::openat(info.descriptor(), infoName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return false;
        }
        const bool written = writeAll(fd, record);
        ::close(fd);
        if (!written) {
            ::unlinkat(info.descriptor(), infoName.constData(), 0);
            return false;
        }
        OwnFileOperations::note(QFile::decodeName(source));
        OwnFileOperations::note(files.path() + QLatin1Char('/') + QFile::decodeName(name));
        if (::renameat2(AT_FDCWD, source.constData(), files.descriptor(), name.constData(),
                        RENAME_NOREPLACE) == 0)
            return true;
        const int error = errno;
        ::unlinkat(info.descriptor(), infoName.constData(), 0);
        if (error != EEXIST)
            return false;
    }
    return false;
}

} // namespace

FreedesktopTrash::FreedesktopTrash(QString homeTrash, std::function<QStringList()> volumeRoots)
    : m_homeTrash(QDir::cleanPath(homeTrash)), m_volumeRoots(std::move(volumeRoots))
{
}

QString FreedesktopTrash::defaultHomeTrash()
{
    return XdgBaseFolders::ofUser(HostPaths()).path(XdgBaseFolder::data) + QStringLiteral("/Trash");
}

QStringList FreedesktopTrash::mountedVolumeRoots()
{
    // Every mount a move may write a trash folder on (a tmpfs, a bind mount, a network
    // share), not only block devices: a trash the move writes is one the Trash lists.
    return userMountPoints();
}

std::vector<TrashFolder> FreedesktopTrash::trashFolders() const
{
    std::vector<TrashFolder> result;
    std::set<std::pair<dev_t, ino_t>> seen;
    const auto add = [&](const QString& folder, const QString& volumeRoot, bool followLink) {
        struct stat st
        {
        };
        const QByteArray native = QFile::encodeName(folder);
        if ((followLink ? ::stat(native.constData(), &st) : ::lstat(native.constData(), &st)) != 0)
            return;
        if (!S_ISDIR(st.st_mode) || !seen.emplace(st.st_dev, st.st_ino).second)
            return;
        result.push_back({folder, volumeRoot});
    };
    // The user may have moved the data folder and left a link; a volume's trash must be real.
    add(m_homeTrash, QString(), true);
    if (m_volumeRoots) {
        const QString uid = QString::number(::geteuid());
        for (const QString& root : m_volumeRoots()) {
            const QString base = root == QLatin1String("/") ? QString() : root;
            struct stat st
            {
            };
            if (isPlainDirectory(base + QStringLiteral("/.Trash"), &st) && (st.st_mode & S_ISVTX) &&
                isPlainDirectory(base + QStringLiteral("/.Trash/") + uid))
                add(base + QStringLiteral("/.Trash/") + uid, root, false);
            if (isPlainDirectory(base + QStringLiteral("/.Trash-") + uid))
                add(base + QStringLiteral("/.Trash-") + uid, root, false);
        }
    }
    return result;
}

QStringList FreedesktopTrash::itemFolders() const
{
    QStringList result;
    for (const TrashFolder& trash : trashFolders()) {
        const QString files = trash.path + QStringLiteral("/files");
        if (isPlainDirectory(files))
            result.append(files);
    }
    return result;
}

bool FreedesktopTrash::moveToTrash(const QString& path)
{
    const QString item = QDir::cleanPath(path);
    return moveItem(item, QFile::encodeName(item));
}

bool FreedesktopTrash::moveNativeToTrash(const QByteArray& nativePath)
{
    const qsizetype slash = nativePath.lastIndexOf('/');
    const QByteArray name = nativePath.mid(slash + 1);
    if (slash < 0 || name.isEmpty() || name == "." || name == "..")
        return false;
    // The name is taken as it is. Folders above that do not read as a clean text path are
    // fine for the home trash, which records the bytes; another volume's trash needs the
    // text to find the volume's top.
    const QByteArray folderBytes = nativePath.left(slash);
    const QString folder = QDir::cleanPath(QFile::decodeName(folderBytes));
    const bool folderIsText =
        QFile::encodeName(folder) == folderBytes || (folderBytes.isEmpty() && folder.isEmpty());
    if (!folderIsText && (!folderBytes.startsWith('/') || folderBytes.contains("//") ||
                          folderBytes.contains("/./") || folderBytes.contains("/../") ||
                          folderBytes.endsWith("/.") || folderBytes.endsWith("/..")))
        return false;
    return moveItem(folder + QLatin1Char('/') + QFile::decodeName(name), nativePath, folderIsText);
}

bool FreedesktopTrash::moveItem(const QString& item, const QByteArray& source, bool folderIsText)
{
    struct stat st
    {
    };
    if (!item.startsWith(QLatin1Char('/')) || item == QLatin1String("/") ||
        ::lstat(source.constData(), &st) != 0)
        return false;
    // A mount inside the item would travel with it into the Trash, and what it shows would
    // go when the Trash empties: such an item stays where it is.
    if (holdsMountPoint(source))
        return false;
    const qsizetype slash = source.lastIndexOf('/');
    const auto place = placeOf(slash <= 0 ? QByteArrayLiteral("/") : source.left(slash));
    if (!place)
        return false;

    // A trash folder, or anything in one, is never moved into a Trash: the home trash, and a
    // volume's trash told by its name, wherever it lies. Probing every mount's trash for every
    // move cost a run of small files seconds on a machine with a few hundred mounts.
    if (liesInTrash(item, source))
        return false;

    // Items on the home trash's mount go there and nowhere else.
    QDir().mkpath(QFileInfo(m_homeTrash).path());
    const bool homeReady = ensureTrashFolder(m_homeTrash);
    if (nearestPlace(m_homeTrash) == place)
        return homeReady && moveInto(m_homeTrash, source, source);
    if (!folderIsText)
        return false;

    // Another mount: its own trash folder, recording the path relative to its top.
    const QString top = volumeTop(QFileInfo(item).path(), *place);
    const QString trash = volumeTrashFor(top);
    if (trash.isEmpty())
        return false;
    const QByteArray relative =
        top == QLatin1String("/") ? source.mid(1) : source.mid(QFile::encodeName(top).size() + 1);
    return moveInto(trash, source, relative);
}

bool FreedesktopTrash::liesInTrash(const QString& item, const QByteArray& source) const
{
    const QByteArray home = QFile::encodeName(m_homeTrash);
    if (item == m_homeTrash || item.startsWith(m_homeTrash + QLatin1Char('/')) || source == home ||
        source.startsWith(home + '/'))
        return true;
    const QByteArray uid = QByteArray::number(::geteuid());
    for (const QByteArray& name : {QByteArray("/.Trash-") + uid, QByteArray("/.Trash/") + uid}) {
        const qsizetype at = source.indexOf(name + '/');
        if (at >= 0 || source.endsWith(name))
            return true;
    }
    return false;
}

RemovalResult FreedesktopTrash::empty()
{
    return emptyWithProgress({});
}

RemovalResult FreedesktopTrash::emptyWithProgress(const RemovalProgress& progress)
{
    // Every folder's items named first, so the progress can say how many there are in all.
    struct Listed
    {
        TrashFolder folder;
        DirectoryHandle files;
        std::optional<std::vector<QByteArray>> names;
    };
    std::vector<Listed> listed;
    std::int64_t count = 0;
    for (const TrashFolder& folder : trashFolders()) {
        Listed one{folder, DirectoryHandle::open(folder.path + QStringLiteral("/files"), folder.path), std::nullopt};
        one.names = one.files.names();
        count += one.names ? std::int64_t(one.names->size()) : 0;
        listed.push_back(std::move(one));
    }
    RemovalResult total;
    bool all = true;
    std::int64_t handled = 0;
    const auto tick = [&](const RemovalResult& soFar) {
        ++handled;
        if (progress)
            progress(handled, count, total.removedBytes + soFar.removedBytes);
    };
    for (const Listed& one : listed) {
        const RemovalResult result = emptyListed(one.folder, one.files, one.names, tick);
        total += result;
        all = all && result.removed;
    }
    total.removed = all;
    return total;
}

RemovalResult FreedesktopTrash::emptyFolder(const TrashFolder& folder)
{
    const DirectoryHandle files = DirectoryHandle::open(folder.path + QStringLiteral("/files"), folder.path);
    return emptyListed(folder, files, files.names(), {});
}

RemovalResult FreedesktopTrash::emptyListed(const TrashFolder& folder, const DirectoryHandle& files,
                                            const std::optional<std::vector<QByteArray>>& names,
                                            const std::function<void(const RemovalResult&)>& tick)
{
    const QString& trash = folder.path;
    RemovalResult total;
    const DirectoryHandle info = DirectoryHandle::open(trash + QStringLiteral("/info"), trash);
    bool all = files.isOpen() || !PathProbe::exists(trash + QStringLiteral("/files"));
    if (names) {
        // By name alone: each entry read once, as its removal reads it, then unlinked.
        for (const QByteArray& name : *names) {
            const RemovalResult one = FileRemover::removeNamed(files, name);
            total += one;
            all = all && one.removed;
            // Its record's blocks come back too.
            if (one.removed && info.isOpen())
                total.removedBytes += FileRemover::removeNamed(info, name + kInfoSuffix).removedBytes;
            if (tick)
                tick(total);
        }
    } else if (files.isOpen()) {
        all = false;
    }
    // Records whose item is gone (or never arrived) go too.
    if (const auto records = info.names()) {
        for (const QByteArray& record : *records) {
            if (!record.endsWith(kInfoSuffix))
                continue;
            const QByteArray item = record.left(record.size() - kInfoSuffix.size());
            struct stat st
            {
            };
            if (files.isOpen() && ::fstatat(files.descriptor(), item.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
                errno == ENOENT)
                total.removedBytes += FileRemover::removeNamed(info, record).removedBytes;
        }
    }
    ::unlink(QFile::encodeName(trash + QStringLiteral("/directorysizes")).constData());
    total.removed = all;
    return total;
}

TrashService& TrashService::system()
{
    static FreedesktopTrash trash(FreedesktopTrash::defaultHomeTrash(),
                                  &FreedesktopTrash::mountedVolumeRoots);
    return trash;
}

} // namespace zelvix::platform
