/*
 * Settles which folders a scan walks. The home folders or other candidates are resolved to
 * canonical paths by `distinct`, which leaves a gap for each one it drops, and `present` then
 * closes the gaps.
 */
#include "duplicates/ScanRoots.h"

#include "UserFolders.h"

#include <QFileInfo>

#include <algorithm>

namespace zelvix::ScanRoots {
namespace {

/// `child` is `parent` or lies below it (both canonical).
bool isWithin(const QString& child, const QString& parent)
{
    if (child == parent)
        return true;
    // The closing slash keeps "/a/bc" from passing as lying below "/a/b"; "/" already ends in one,
    // and "//" would match no canonical path.
    const QString prefix = parent.endsWith(QLatin1Char('/')) ? parent : parent + QLatin1Char('/');
    return child.startsWith(prefix);
}

} // namespace

QStringList homeFolders(const platform::HostPaths& paths)
{
    using platform::UserFolder;
    const platform::UserFolders folders(paths);
    QStringList out;
    for (UserFolder folder : {UserFolder::downloads, UserFolder::documents, UserFolder::desktop,
                              UserFolder::pictures, UserFolder::movies, UserFolder::music})
        out.append(folders.path(folder));
    return out;
}

std::vector<std::optional<QString>> distinct(const QStringList& folders, const QString& home)
{
    const QString canonicalHome = home.isEmpty() ? QString() : QFileInfo(home).canonicalFilePath();
    std::vector<std::optional<QString>> out;
    QStringList taken;
    for (const QString& folder : folders) {
        const QFileInfo info(folder);
        const QString canonical = info.isDir() ? info.canonicalFilePath() : QString();
        const bool covered = std::any_of(
            taken.begin(), taken.end(), [&](const QString& earlier) { return isWithin(canonical, earlier); });
        if (canonical.isEmpty() || canonical == canonicalHome || covered) {
            // The empty entry keeps result and input in step: if the second of three folders links
            // into the first, the third still stands at index 2.
            out.emplace_back();
            continue;
        }
        taken.append(canonical);
        out.emplace_back(canonical);
    }
    return out;
}

QStringList present(const std::vector<std::optional<QString>>& roots)
{
    QStringList out;
    for (const auto& root : roots) {
        if (root)
            out.append(*root);
    }
    return out;
}

QString folderName(const QString& path)
{
    QString trimmed = path;
    // Stopping at one character leaves "/" intact, whose name then comes out empty; "/a/b//" gives
    // "b".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace zelvix::ScanRoots
