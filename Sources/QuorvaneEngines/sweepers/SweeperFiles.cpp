/*
 * Measures entries for the sweepers and checks the paths they use for symbolic links. A size
 * request by path first describes the entry under its anchor, then goes through the same measuring
 * as an entry already at hand. The path helpers either compare cleaned text alone or ask the file
 * system, whose answer holds only for the moment of the call.
 */
#include "sweepers/SweeperFiles.h"

#include "DirectoryHandle.h"
#include "FolderSize.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace zelvix::SweeperFiles {

std::int64_t visibleSize(const platform::FileEntry& entry, const QString& anchor)
{
    // Logical sizes of the visible regular files, each inode once; links nothing.
    platform::FolderSizeOptions options;
    options.includeHidden = false;
    options.anchor = anchor;
    return platform::FolderSize::entryBytes(entry, options);
}

std::int64_t visibleSize(const QString& path, const QString& anchor)
{
    const auto entry = platform::DirectoryHandle::describe(path, anchor);
    return entry ? visibleSize(*entry, anchor) : 0;
}

QString throughSnapRevision(const QString& home, const QString& relative)
{
    const QDir homeDir(home);
    QStringList parts = relative.split(QLatin1Char('/'));
    // With a link to "42", "snap/app/current/data" becomes "snap/app/42/data" below home. A path
    // of any other shape is only joined to home.
    if (parts.size() < 3 || parts.at(0) != QLatin1String("snap") || parts.at(2) != QLatin1String("current"))
        return homeDir.filePath(relative);
    const platform::DirectoryHandle snap = platform::DirectoryHandle::open(homeDir.filePath(parts.at(0) + QLatin1Char('/') + parts.at(1)), home);
    const auto current = snap.entry(QFile::encodeName(parts.at(2)));
    if (!current || !current->isSymbolicLink())
        return homeDir.filePath(relative);
    const QString revision = snap.linkTarget(*current).value_or(QString());
    // Only a plain sibling name is accepted: a target with a slash, or "..", could lead out of the
    // snap's folder.
    if (revision.isEmpty() || revision.contains(QLatin1Char('/')) || revision == QLatin1String(".") ||
        revision == QLatin1String(".."))
        return homeDir.filePath(relative);
    parts[2] = revision;
    return homeDir.filePath(parts.join(QLatin1Char('/')));
}

bool isWithin(const QString& path, const QString& root)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanRoot = QDir::cleanPath(root);
    if (cleanRoot == QLatin1String("/"))
        return cleanPath.startsWith(QLatin1Char('/'));
    // The added slash keeps "/home/ab" from counting as within "/home/a".
    return cleanPath == cleanRoot || cleanPath.startsWith(cleanRoot + QLatin1Char('/'));
}

bool hasLinkBelow(const QString& path, const QString& anchor)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanAnchor = QDir::cleanPath(anchor);
    if (!isWithin(cleanPath, cleanAnchor))
        return false;
    QString walked = cleanAnchor == QLatin1String("/") ? QString() : cleanAnchor;
    const QStringList below = cleanPath.mid(walked.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& component : below) {
        walked += QLatin1Char('/') + component;
        struct stat st
        {
        };
        // A component that cannot be examined ends the walk, so false does not prove that the path
        // exists.
        if (::lstat(QFile::encodeName(walked).constData(), &st) != 0)
            return false;
        if (S_ISLNK(st.st_mode))
            return true;
    }
    return false;
}

} // namespace zelvix::SweeperFiles
