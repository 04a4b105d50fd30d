/*
 * Turns folder listings, one Spotlight query and the Trash folder into the items and figures that
 * the junk scan offers. The finders share one shape: list candidates, drop those that fail on
 * name, age or size, and wrap the rest as DiskScanItem. Four of them come in pairs, where the
 * public form builds an empty survey and calls the private form, which reads through whatever
 * survey it is given. The others read the disk through the environment directly. Nothing is kept
 * between calls, so they can run in any order.
 */
#include "cleanup/DiskScanner.h"

#include "DateFormat.h"
#include "maintenance/InstallerFiles.h"
#include "cleanup/JunkFolderSurvey.h"
#include "cleanup/JunkTables.h"
#include "cleanup/ScanFiles.h"
#include "texts/Text.h"
#include "maintenance/ToolRuns.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>

namespace zelvix {
namespace {

// The finders compare with a strict "greater than", so an entry of exactly the limit is left out:
// an archive of 50,000,000 bytes is not listed, one of 50,000,001 is.
constexpr std::int64_t kArchiveMinimum = 50'000'000;
constexpr std::int64_t kBackupMinimum = 50'000'000;
constexpr std::int64_t kFirmwareMinimum = 100'000'000;
constexpr std::int64_t kCloudCacheMinimum = 1'000'000;
const QString kSpotlightTool = QStringLiteral("/usr/bin/mdfind");

// Names copied from another system may be decomposed; the tests compare composed text.
QString comparableName(const QString& name)
{
    // For example, "Grabacio" + combining acute accent + "n" becomes "grabación", which the marker
    // of that spelling then matches.
    return name.normalized(QString::NormalizationForm_C).toLower();
}

} // namespace

std::int64_t DiskScanner::itemSize(const QString& path) const
{
    return ScanFiles::itemSize(m_env, path);
}

std::vector<DiskScanItem> DiskScanner::findInstallers(const QString& folder) const
{
    // A survey built without requests holds no listings, so each question falls through to
    // ScanFiles and is answered from the disk now. The temporary lives until the call returns, and
    // the items are returned by value.
    return findInstallers(folder, JunkFolderSurvey(m_env));
}

std::vector<DiskScanItem> DiskScanner::findInstallers(const QString& folder, const JunkFolderSurvey& survey) const
{
    static const QSet<QString> kArchives = {QStringLiteral("zip"), QStringLiteral("tar"), QStringLiteral("gz")};
    std::vector<DiskScanItem> items;
    if (folder.isEmpty())
        return items;
    for (const platform::FileEntry& entry : survey.visibleEntries(folder)) {
        // Folders are skipped whatever their extension, and so are empty files, since removing
        // them would free nothing.
        if (!entry.isRegularFile() || entry.sizeBytes <= 0)
            continue;
        const QString extension = ScanFiles::lowerExtension(entry.name);
        // Tested before the archive set, so the size limit applies only to zip, tar and gz.
        if (InstallerFiles::isInstaller(extension))
            items.push_back(DiskScanItem::ofEntry(entry, entry.sizeBytes, entry.name));
        else if (kArchives.contains(extension) && entry.sizeBytes > kArchiveMinimum)
            items.push_back(DiskScanItem::ofEntry(entry, entry.sizeBytes, entry.name + QStringLiteral(" (Archiwum)")));
    }
    return items;
}

std::vector<DiskScanItem> DiskScanner::findScreenRecordings(const QString& folder) const
{
    return findScreenRecordings(folder, JunkFolderSurvey(m_env));
}

std::vector<DiskScanItem> DiskScanner::findScreenRecordings(const QString& folder, const JunkFolderSurvey& survey) const
{
    // Markers must be lower case and composed, because they are looked up in names already folded
    // by comparableName; a capital letter here would never match.
    static const std::array<QString, 5> kMarkers = {
        QStringLiteral("nagranie z ekranu"), QStringLiteral("screen recording"), QStringLiteral("aufnahme"),
        QStringLiteral("grabación"),         QStringLiteral("enregistrement"),
    };
    std::vector<DiskScanItem> items;
    if (folder.isEmpty())
        return items;
    for (const platform::FileEntry& entry : survey.visibleEntries(folder)) {
        const QString extension = ScanFiles::lowerExtension(entry.name);
        if (extension != QLatin1String("mov") && extension != QLatin1String("mp4"))
            continue;
        const QString name = comparableName(entry.name);
        if (std::none_of(kMarkers.begin(), kMarkers.end(), [&](const QString& m) { return name.contains(m); }))
            continue;
        if (entry.isRegularFile() && entry.sizeBytes > 0)
            items.push_back(DiskScanItem::ofEntry(entry, entry.sizeBytes, entry.name));
    }
    return items;
}

std::vector<DiskScanItem> DiskScanner::oldScreenshots(int days) const
{
    platform::ToolRequest request;
    request.executable = m_env.systemPath(kSpotlightTool);
    request.arguments = {QStringLiteral("kMDItemIsScreenCapture == 1")};
    // Without a time limit the call blocks until the tool ends.
    request.timeout = ToolRuns::kNoTimeLimit;
    const platform::ToolResult result = m_env.runner->run(request);
    // A tool that could not be started counts as having found nothing, not as an error.
    if (!result.launched)
        return {};
    // Output that does not decode is dropped as a whole, so no half-read path becomes an item.
    const auto text = ToolRuns::decodeUtf8(result.standardOutput);
    if (!text)
        return {};
    const auto cutoff = ScanFiles::daysBefore(m_env.now(), days);
    std::vector<DiskScanItem> items;
    for (const QString& path : text->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The index may still name files that are gone or changed, so each path is described
        // afresh and its type, date and size come from the disk.
        const auto entry = ScanFiles::describe(m_env, path);
        // A file modified exactly at the cutoff is not yet old.
        if (!entry || !entry->isRegularFile() || !(entry->modified < cutoff) || entry->sizeBytes < 1)
            continue;
        items.push_back(DiskScanItem::ofEntry(*entry, entry->sizeBytes));
    }
    ScanFiles::sortLargestFirst(items);
    return items;
}

std::pair<int, std::int64_t> DiskScanner::inspectHomeTrashFolder() const
{
    for (const platform::TrashFolder& folder : m_env.trash->trashFolders()) {
        if (!folder.isHomeTrash())
            continue;
        const auto self = ScanFiles::describe(m_env, folder.path);
        if (!self || !self->isDirectory())
            break;
        const QString files = folder.path + QStringLiteral("/files");
        // The size covers the whole tree, while the count below takes only direct entries: a
        // trashed folder with 200 files inside counts as one item.
        const std::int64_t size = itemSize(files);
        const auto names = m_env.openFolder(files).names();
        // A folder that cannot be listed gives no names and counts as zero; a size above zero is
        // still reported then.
        const int count = names ? int(names->size()) : 0;
        // Either figure is enough: three empty files give (3, 0).
        if (size > 0 || count > 0)
            return {count, size};
        break;
    }
    return {0, 0};
}

std::vector<DiskScanItem> DiskScanner::findBrokenDownloads(const QString& folder) const
{
    return findBrokenDownloads(folder, JunkFolderSurvey(m_env));
}

std::vector<DiskScanItem> DiskScanner::findBrokenDownloads(const QString& folder, const JunkFolderSurvey& survey) const
{
    static const QSet<QString> kPartial = {QStringLiteral("crdownload"), QStringLiteral("download"),
                                           QStringLiteral("part"), QStringLiteral("tmp")};
    std::vector<DiskScanItem> items;
    if (folder.isEmpty())
        return items;
    const auto cutoff = ScanFiles::daysBefore(m_env.now(), 1);
    for (const platform::FileEntry& entry : survey.visibleEntries(folder)) {
        if (!kPartial.contains(ScanFiles::lowerExtension(entry.name)))
            continue;
        // Only a file has a size; anything else counts as one without.
        const std::int64_t size = entry.isRegularFile() ? entry.sizeBytes : 0;
        // Skipped only when both recent and not empty. A 5 MB "part" file changed an hour ago may
        // still be downloading and stays out; the same file at 0 bytes, or two days old, is
        // listed.
        if (!(entry.modified < cutoff) && size != 0)
            continue;
        items.push_back(DiskScanItem::ofEntry(entry, size, t("scanItemInterruptedDownload"_key, entry.name)));
    }
    ScanFiles::sortLargestFirst(items);
    return items;
}

std::vector<DiskScanItem> DiskScanner::findIOSBackups(const QString& home) const
{
    std::vector<DiskScanItem> items;
    const QString backups = home + QStringLiteral("/Library/Application Support/MobileSync/Backup");
    for (const platform::FileEntry& entry : ScanFiles::visibleEntries(m_env, backups)) {
        // Each direct entry is one backup and is measured with its contents, so the limit applies
        // per backup, not to their sum.
        const std::int64_t size = ScanFiles::measure(m_env, entry);
        if (size <= kBackupMinimum)
            continue;
        // The label shows the entry's own modification date in local time, so the clock's epoch
        // must be the Unix one.
        const QDateTime modified = QDateTime::fromSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::seconds>(entry.modified.time_since_epoch()).count());
        const QString label = t("scanItemIOSBackup"_key, platform::DateFormat::mediumDate(modified.date(), QLocale()));
        items.push_back(DiskScanItem::ofEntry(entry, size, label));
    }
    const QString firmware = home + QStringLiteral("/Library/iTunes/iPhone Software Updates");
    for (const platform::FileEntry& entry : ScanFiles::visibleEntries(m_env, firmware)) {
        // The extension is checked before measuring, so other entries cost no size walk.
        if (ScanFiles::lowerExtension(entry.name) != QLatin1String("ipsw"))
            continue;
        const std::int64_t size = ScanFiles::measure(m_env, entry);
        if (size > kFirmwareMinimum)
            items.push_back(DiskScanItem::ofEntry(entry, size, entry.name));
    }
    ScanFiles::sortLargestFirst(items);
    return items;
}

std::vector<DiskScanItem> DiskScanner::findCloudCaches(const QString& home) const
{
    return findCloudCaches(home, JunkFolderSurvey(m_env));
}

std::vector<DiskScanItem> DiskScanner::findCloudCaches(const QString& home, const JunkFolderSurvey& survey) const
{
    std::vector<DiskScanItem> items;
    for (const KnownFolderKeyRow& row : JunkTables::cloudCacheRows()) {
        const QString path = home + QLatin1Char('/') + QString::fromUtf8(row.relativePath);
        // Answered from the listing when the survey read the parent folder, otherwise from the
        // disk.
        const auto entry = survey.describe(path);
        // Unlike visibleEntries, describe can return a link, so links are turned away here.
        if (!entry || entry->isSymbolicLink())
            continue;
        // Reuses the size from the survey's walk when there is one; otherwise the entry is
        // measured now.
        const std::int64_t size = survey.measure(*entry);
        if (size > kCloudCacheMinimum)
            items.push_back(DiskScanItem::ofEntry(*entry, size, t(row.label)));
    }
    ScanFiles::sortLargestFirst(items);
    return items;
}

} // namespace zelvix
