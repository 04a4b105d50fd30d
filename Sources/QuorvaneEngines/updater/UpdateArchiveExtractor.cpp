#include "updater/UpdateArchiveExtractor.h"

#include "texts/Text.h"
#include "updater/UpdateInstallError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

using ReaderPointer = std::unique_ptr<archive, decltype(&archive_read_free)>;
using WriterPointer = std::unique_ptr<archive, decltype(&archive_write_free)>;

[[noreturn]] void refuse(const QString& detail)
{
    throw UpdateInstallError(UpdateInstallError::Kind::extractionFailed, detail);
}

/// Whether `relative` (a path inside the archive) stays inside the root when cleaned:
/// not absolute and never climbing above the top.
bool staysInside(const QString& relative)
{
    if (relative.isEmpty() || relative.startsWith(u'/'))
        return false;
    const QString cleaned = QDir::cleanPath(relative);
    return cleaned != QStringLiteral("..") && !cleaned.startsWith(QStringLiteral("../"));
}

/// Whether a symbolic link at `entryPath` pointing at `target` resolves inside the root.
bool linkStaysInside(const QString& entryPath, const QString& target)
{
    if (target.isEmpty() || target.startsWith(u'/'))
        return false;
    const QString folder = entryPath.contains(u'/') ? entryPath.section(u'/', 0, -2) : QString();
    return staysInside(folder.isEmpty() ? target : folder + u'/' + target);
}

/// Follows `relative` through the extracted tree under `root` the way the system would,
/// each link by what it really names: false when that way leaves the tree (an absolute target,
/// ".." above the top, a loop of links). A component that does not exist ends the links, and
/// the rest is checked as written.
bool resolvesInside(const QByteArray& root, const QByteArray& relative)
{
    std::vector<QByteArray> pending;
    for (const QByteArray& part : relative.split('/'))
        pending.push_back(part);
    std::reverse(pending.begin(), pending.end());
    std::vector<QByteArray> resolved; // components below the root, as real folders
    int linksFollowed = 0;
    bool beyondTree = false; // once a component is missing, nothing further can be a link
    while (!pending.empty()) {
        const QByteArray part = std::move(pending.back());
        pending.pop_back();
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (resolved.empty())
                return false;
            resolved.pop_back();
            continue;
        }
        resolved.push_back(part);
        if (beyondTree)
            continue;
        QByteArray path = root;
        for (const QByteArray& component : resolved)
            path += '/' + component;
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0) {
            beyondTree = true;
            continue;
        }
        if (!S_ISLNK(status.st_mode))
            continue;
        if (++linksFollowed > 40)
            return false;
        QByteArray target(4096, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), std::size_t(target.size()));
        if (length <= 0 || length >= target.size())
            return false;
        target.truncate(length);
        if (target.startsWith('/'))
            return false;
        resolved.pop_back(); // the link's own name gives way to what it names, from its folder
        QList<QByteArray> parts = target.split('/');
        for (auto it = parts.rbegin(); it != parts.rend(); ++it)
            pending.push_back(*it);
    }
    return true;
}

QString errorText(archive* a)
{
    const char* text = archive_error_string(a);
    return text ? QString::fromUtf8(text) : QStringLiteral("unknown error");
}

} // namespace

void UpdateArchiveExtractor::extract(const QString& archivePath, const QString& destinationFolder,
                                     const Limits& limits)
{
    ReaderPointer reader(archive_read_new(), &archive_read_free);
    archive_read_support_format_zip(reader.get());
    archive_read_support_filter_none(reader.get());
    const QByteArray nativeArchive = QFile::encodeName(archivePath);
    if (archive_read_open_filename(reader.get(), nativeArchive.constData(), 64 * 1024) != ARCHIVE_OK)
        refuse(errorText(reader.get()));

    WriterPointer writer(archive_write_disk_new(), &archive_write_free);
    // No ARCHIVE_EXTRACT_OWNER, _PERM, _XATTR, _ACL or _FFLAGS: the files get this user's
    // ownership and permissions under the umask, without set-id bits. Every entry is written
    // under the destination's absolute path (the process's working folder is not ours to
    // change), so absolute entry names are refused below, before that prefix is added, rather
    // than by ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS. The prefix is the canonical path, so
    // the link check of every component only ever meets links the archive made.
    archive_write_disk_set_options(writer.get(), ARCHIVE_EXTRACT_SECURE_NODOTDOT |
                                                     ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_TIME);

    const QString root = QFileInfo(destinationFolder).canonicalFilePath();
    if (root.isEmpty())
        refuse(t("updateExtractNoFolder"_key, destinationFolder));
    std::int64_t entries = 0;
    std::int64_t totalBytes = 0;
    std::vector<QString> links;
    archive_entry* entry = nullptr;
    for (;;) {
        const int status = archive_read_next_header(reader.get(), &entry);
        if (status == ARCHIVE_EOF)
            break;
        if (status < ARCHIVE_WARN)
            refuse(errorText(reader.get()));
        const char* rawPath = archive_entry_pathname(entry);
        const QString path = rawPath ? QString::fromUtf8(rawPath) : QString();
        if (++entries > limits.maxEntries)
            refuse(t("updateExtractTooManyEntries"_key, path));
        if (!staysInside(path))
            refuse(t("updateExtractPathOutside"_key, path));

        const mode_t type = archive_entry_filetype(entry);
        if (type != AE_IFREG && type != AE_IFDIR && type != AE_IFLNK)
            refuse(t("updateExtractNotPlainEntry"_key, path));
        if (type == AE_IFLNK) {
            const char* rawTarget = archive_entry_symlink(entry);
            if (!linkStaysInside(path, rawTarget ? QString::fromUtf8(rawTarget) : QString()))
                refuse(t("updateExtractLinkOutside"_key, path));
            links.push_back(QDir::cleanPath(path));
        }
        if (const char* hardlink = archive_entry_hardlink(entry)) {
            const QString target = QString::fromUtf8(hardlink);
            if (!staysInside(target))
                refuse(t("updateExtractLinkOutside"_key, path));
            archive_entry_set_hardlink(entry,
                                       QFile::encodeName(root + u'/' + QDir::cleanPath(target)).constData());
        }
        if (archive_entry_size_is_set(entry)) {
            totalBytes += archive_entry_size(entry);
            if (archive_entry_size(entry) < 0 || totalBytes > limits.maxTotalBytes)
                refuse(t("updateExtractTooLarge"_key, path));
        }
        archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
        archive_entry_set_pathname(entry, QFile::encodeName(root + u'/' + QDir::cleanPath(path)).constData());

        if (archive_write_header(writer.get(), entry) < ARCHIVE_WARN)
            refuse(QStringLiteral("%1: %2").arg(path, errorText(writer.get())));
        if (type == AE_IFREG) {
            const void* block = nullptr;
            size_t size = 0;
            la_int64_t offset = 0;
            for (;;) {
                const int read = archive_read_data_block(reader.get(), &block, &size, &offset);
                if (read == ARCHIVE_EOF)
                    break;
                if (read < ARCHIVE_WARN)
                    refuse(QStringLiteral("%1: %2").arg(path, errorText(reader.get())));
                if (!archive_entry_size_is_set(entry) &&
                    (totalBytes += std::int64_t(size)) > limits.maxTotalBytes)
                    refuse(t("updateExtractTooLarge"_key, path));
                if (archive_write_data_block(writer.get(), block, size, offset) < ARCHIVE_WARN)
                    refuse(QStringLiteral("%1: %2").arg(path, errorText(writer.get())));
            }
        }
        if (archive_write_finish_entry(writer.get()) < ARCHIVE_WARN)
            refuse(QStringLiteral("%1: %2").arg(path, errorText(writer.get())));
    }
    if (archive_write_close(writer.get()) != ARCHIVE_OK)
        refuse(errorText(writer.get()));
    // Each link alone stays inside as written, but a chain can still leave: "a/b -> ." makes
    // "a/c -> b/../.." climb above the top. So every link is followed again through the tree
    // as it now stands, each link on the way by what it really names.
    const QByteArray nativeRoot = QFile::encodeName(root);
    for (const QString& link : links) {
        if (!resolvesInside(nativeRoot, QFile::encodeName(link)))
            refuse(t("updateExtractLinkOutside"_key, link));
    }
}

} // namespace zelvix
