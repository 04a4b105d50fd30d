/*
 * Cleans up the user's own data: mail databases, the Trash, unfinished downloads, old installers
 * and archives, and application leftovers. Each clean-up finds candidates, acts on them one at a
 * time and adds only the successes to a `CleanupResult`, so one failing item does not stop the
 * rest. Most files go to the Trash; only unfinished downloads in the temporary folder are removed
 * directly. Paths, clock, tools and Trash come from the environment, and the clean-ups are
 * independent, with no required order between them.
 */
#include "maintenance/UserDataCleaners.h"

#include "texts/Text.h"
#include "maintenance/FilePackages.h"
#include "maintenance/InstallerFiles.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/MaintenanceClock_p.h"
#include "maintenance/ToolRuns.h"

#include "CountedInodes.h"
#include "FileRemover.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace zelvix {
namespace {

using platform::UserFolder;

const QString kMailBundleIdentifier = QStringLiteral("com.apple.mail");
const QString kSqliteTool = QStringLiteral("/usr/bin/sqlite3");

// Only the entry's extension is lower-cased, so the set passed in must hold lower-case extensions
// or they can never match.
bool hasExtension(const platform::FileEntry& entry, const QSet<QString>& extensions)
{
    return extensions.contains(FilePackages::pathExtension(entry.name).toLower());
}

} // namespace

CleanupResult UserDataCleaners::vacuumMailDatabases() const
{
    // Checked before any database is touched, because compacting the files while Mail has them
    // open would collide with its own use of them.
    if (m_env.runningApplications->isRunning(kMailBundleIdentifier))
        throw MaintenanceActionError::commandFailed(t("actionVacuumMailCloseMail"_key));

    CleanupResult result;
    const QString mailPath = m_env.home(mailFolder);
    if (!m_env.exists(mailPath))
        return result;
    const platform::DirectoryHandle mail = m_env.openFolder(mailPath);
    const auto stores = mail.names();
    if (!stores)
        return result;
    for (const QByteArray& store : *stores) {
        // Only store folders whose names start with a capital V are considered; "V10" leads to
        // "V10/MailData" below the mail folder, and a store without that folder is skipped.
        if (!store.startsWith('V'))
            continue;
        const QString dataPath =
            mailPath + QLatin1Char('/') + QFile::decodeName(store) + QStringLiteral("/MailData");
        if (!m_env.exists(dataPath))
            continue;
        const auto files = m_env.openFolder(dataPath).entries();
        if (!files)
            continue;
        for (const platform::FileEntry& file : *files) {
            if (file.name != QLatin1String("Envelope Index") &&
                file.name != QLatin1String("ExternalUpdates.db"))
                continue;
            // Only a real database file: a link would hand sqlite3 some other file.
            const std::int64_t before = file.isRegularFile() ? file.sizeBytes : 0;
            if (before <= 0)
                continue;
            platform::ToolRequest request;
            request.executable = m_env.systemPath(kSqliteTool);
            // VACUUM rewrites the database without its free pages and REINDEX rebuilds its
            // indexes. The path is a separate argument, so spaces as in "Envelope Index" need no
            // quoting.
            request.arguments = {file.path, QStringLiteral("VACUUM; REINDEX;")};
            // A compaction cut short achieves nothing; it runs as long as it needs.
            request.timeout = ToolRuns::kNoTimeLimit;
            const platform::ToolResult run = m_env.runner->run(request);
            // A database that cannot be compacted, or a missing sqlite3, is passed over without an
            // error and left out of the count.
            if (!run.succeeded())
                continue;
            ++result.count;
            // The size in `file` dates from before the run, so the entry is read afresh. Going
            // from 40 MB to 31 MB adds 9 MB; a file that did not shrink adds no bytes but is still
            // counted as compacted.
            const auto again = m_env.openFolder(dataPath).entry(file.nativeName);
            const std::int64_t after = again ? again->sizeBytes : 0;
            if (after < before)
                result.freedBytes += before - after;
        }
    }
    return result;
}

std::int64_t UserDataCleaners::inspectTrashSize() const
{
    return m_env.trash->sizeBytes();
}

// Without a progress callback the plain emptying is used; either way the caller gets the bytes
// removed.
std::int64_t UserDataCleaners::emptyTrash(const platform::RemovalProgress& progress) const
{
    // The figure is what the removal itself saw leave.
    return (progress ? m_env.trash->emptyWithProgress(progress) : m_env.trash->empty()).removedBytes;
}

CleanupResult UserDataCleaners::cleanIncompleteDownloads() const
{
    static const QSet<QString> kExtensions = {
        QStringLiteral("crdownload"), QStringLiteral("part"),    QStringLiteral("download"),
        QStringLiteral("tmp"),        QStringLiteral("partial"),
    };
    // Downloads changed within the last hour may still be in progress. At 12:00 the cutoff is
    // 11:00: a file changed at 11:20 stays, while one changed at 11:00 or earlier is taken.
    const auto cutoff = detail::cutoffBefore(m_env.now(), 3600.0);
    const QString temporary = QDir::cleanPath(m_env.temporaryDirectory);
    CleanupResult result;
    // Two links of one download count it once.
    platform::CountedInodes counted;
    const QStringList starts = {m_env.userFolder(UserFolder::downloads),
                                m_env.userFolder(UserFolder::desktop),
                                m_env.userFolder(UserFolder::documents), temporary};
    for (const QString& start : starts) {
        // A user folder can be configured as the home folder itself, and walking that would reach
        // far beyond downloads. Such a start is skipped, as are empty and missing ones.
        if (start.isEmpty() || m_env.isHomeOrAbove(start) || !m_env.exists(start))
            continue;
        const bool inTemporary = start == temporary;
        platform::FileTreeWalker::walk(
            start, m_env.walkOptions(start),
            [&](const platform::FileEntry& entry, const platform::DirectoryHandle& parent) {
                // This comes before the extension test, so a package is left whole: neither it nor
                // anything inside it is taken.
                if (FilePackages::isPackage(entry))
                    return platform::WalkStep::skipChildren;
                // Folders fail this test as well, yet `proceed` still lets the walk go down into
                // them.
                if (!hasExtension(entry, kExtensions) || !entry.isRegularFile() || entry.modified > cutoff)
                    return platform::WalkStep::proceed;
                if (inTemporary) {
                    // The temporary folder is shared by every user and service: only our own files.
                    if (entry.ownerId != m_env.userId)
                        return platform::WalkStep::proceed;
                    const platform::RemovalResult removal = platform::FileRemover::removeEntry(parent, entry);
                    if (removal.removed) {
                        ++result.count;
                        result.freedBytes += removal.removedBytes;
                    }
                } else if (m_env.trash->moveToTrash(entry.path)) {
                    ++result.count;
                    // The tally is shared by all the start folders, so a second link found in
                    // another folder adds no bytes again, although `count` still rises for each
                    // link moved.
                    result.freedBytes += counted.addFile(entry.device, entry.inode, entry.linkCount, entry.sizeBytes);
                }
                return platform::WalkStep::proceed;
            });
    }
    return result;
}

CleanupResult UserDataCleaners::cleanOldInstallersAndArchives(int olderThanDays) const
{
    // Installers by the one rule the junk scan reads; archives are this clean-up's own.
    static const QSet<QString> kArchives = {
        QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("gz"),
        QStringLiteral("tgz"), QStringLiteral("7z"),  QStringLiteral("rar"),
    };
    // The age is converted to seconds: 30 days become 2592000. Zero days puts the cutoff at the
    // present, so any file changed before now qualifies.
    const auto cutoff = detail::cutoffBefore(m_env.now(), double(olderThanDays) * 24.0 * 3600.0);
    CleanupResult result;
    // Two links of one archive count it once.
    platform::CountedInodes counted;
    for (UserFolder start : {UserFolder::downloads, UserFolder::desktop}) {
        const QString path = m_env.userFolder(start);
        if (!m_env.exists(path))
            continue;
        // Only the folder's direct entries are listed, unlike the walk for unfinished downloads,
        // so an archive sorted into a subfolder is left alone.
        const auto entries = m_env.openFolder(path).entries();
        if (!entries)
            continue;
        for (const platform::FileEntry& entry : *entries) {
            const QString extension = FilePackages::pathExtension(entry.name).toLower();
            if (!InstallerFiles::isInstaller(extension) && !kArchives.contains(extension))
                continue;
            // Hidden files, links and folders stay, and so does a file changed exactly at the
            // cutoff; it must be strictly older.
            if (entry.isHidden() || !entry.isRegularFile() ||
                !(entry.modified < cutoff))
                continue;
            if (m_env.trash->moveToTrash(entry.path)) {
                ++result.count;
                result.freedBytes += counted.addFile(entry.device, entry.inode, entry.linkCount, entry.sizeBytes);
            }
        }
    }
    return result;
}

CleanupResult UserDataCleaners::cleanAppLeftovers() const
{
    CleanupResult result;
    // The scan runs at the time of the call. Sizes are those the scan found, and an item that
    // cannot be moved adds neither bytes nor count.
    for (const AppLeftoverItem& item : m_env.scanLeftovers()) {
        if (m_env.trash->moveToTrash(item.path)) {
            result.freedBytes += item.sizeBytes;
            ++result.count;
        }
    }
    return result;
}

} // namespace zelvix
