/*
 * Builds a list of disk zones, largest first, and cleans the items of one zone. The deep scan
 * collects installers, known folders, device backups, app leftovers, snapshots and trash in turn,
 * and the zones with measured sizes must exceed a byte limit to be kept. Item zones carry the
 * entries that cleanZone later acts on. Snapshot and trash zones carry a total and a flag but no
 * items, so cleanZone would do nothing with them.
 */
#include "cleanup/DiskHogScanner.h"

#include "cleanup/DiskHogTables.h"
#include "cleanup/JunkItemSet.h"
#include "texts/LocalizedKey.h"
#include "cleanup/JunkRemoval.h"
#include "maintenance/MaintenanceActions.h"
#include "cleanup/ScanFiles.h"

#include <QDir>

#include <algorithm>

namespace zelvix {
namespace {

// Applied to each table row after the rows nested in it have been taken off.
constexpr std::int64_t kRowMinimum = 10'000'000;
// Tested on the sum of the rows that are left: six folders of 9 MB make 54 MB but give no zone,
// because the row limit drops each of them first.
constexpr std::int64_t kTableZoneMinimum = 50'000'000;
constexpr std::int64_t kSmallZoneMinimum = 10'000'000;
// A flat estimate, as the snapshots are counted but not measured: three of them show as 7.5 GB.
// The 64-bit type also keeps that product from overflowing an int.
constexpr std::int64_t kBytesPerSnapshot = 2'500'000'000;

std::int64_t sumOf(const std::vector<DiskScanItem>& items)
{
    std::int64_t total = 0;
    for (const DiskScanItem& item : items)
        total += item.sizeBytes;
    return total;
}

// The total, the items and the action flags are left for the caller to fill in.
DiskHogZone zone(const char* id, LocalizedKey title, LocalizedKey desc, const char* icon, Tint tint,
                 std::optional<QString> primary)
{
    DiskHogZone z;
    z.id = QString::fromLatin1(id);
    z.titleKey = title;
    z.descKey = desc;
    z.icon = QString::fromLatin1(icon);
    z.tint = tint;
    z.primaryPath = std::move(primary);
    return z;
}

DiskHogZone itemZone(DiskHogZone z, std::vector<DiskScanItem> items)
{
    z.canCleanDirectly = true;
    // Must come before the move below, which empties the vector being summed.
    z.totalBytes = sumOf(items);
    z.items = std::move(items);
    return z;
}

} // namespace

// Members are initialised in the order of their declaration, so m_env has to be declared before
// m_scanner; otherwise it would be copied from an environment already moved away.
DiskHogScanner::DiskHogScanner(MaintenanceEnvironment env) : m_env(env), m_scanner(std::move(env)) {}

// The order of the rows matters: a nested folder has to come before the folder that holds it,
// because only rows already listed are subtracted. A nested folder below the row limit is not
// listed, and its bytes stay in the outer one.
std::vector<DiskScanItem> DiskHogScanner::measureTable(std::span<const KnownFolderRow> rows) const
{
    std::vector<DiskScanItem> items;
    for (const KnownFolderRow& row : rows) {
        const QString path = m_env.userPlace(QString::fromUtf8(row.relativePath));
        const auto entry = ScanFiles::describe(m_env, path);
        if (!entry || entry->isSymbolicLink())
            continue;
        std::int64_t size = ScanFiles::measure(m_env, *entry);
        for (const DiskScanItem& listed : items) {
            // With 120 MB listed for an inner folder, an outer one measured at 300 MB is listed at
            // 180 MB, so the zone's sum stays 300. Listed sizes are already net, which makes
            // deeper nesting add up as well.
            if (JunkItemSet::isInside(listed.path(), path))
                size -= listed.sizeBytes;
        }
        if (size > kRowMinimum)
            items.push_back(DiskScanItem::ofEntry(*entry, size, QString::fromUtf8(row.label)));
    }
    return items;
}

std::vector<DiskHogZone> DiskHogScanner::performDeepScan() const
{
    std::vector<DiskHogZone> zones;
    const auto addTableZone = [&](DiskHogZone z, std::vector<DiskScanItem> items) {
        if (!items.empty() && sumOf(items) > kTableZoneMinimum)
            zones.push_back(itemZone(std::move(z), std::move(items)));
    };

    const QString downloads = m_env.userFolder(platform::UserFolder::downloads);
    const QString desktop = m_env.userFolder(platform::UserFolder::desktop);
    std::vector<DiskScanItem> installers;
    for (const QString& folder : {downloads, desktop}) {
        // A Downloads or Desktop setting that points at the home folder or above it is skipped,
        // while the other folder is still searched.
        if (m_env.isHomeOrAbove(folder))
            continue;
        const std::vector<DiskScanItem> found = m_scanner.findInstallers(folder);
        installers.insert(installers.end(), found.begin(), found.end());
    }
    addTableZone(zone("installers", "spaceHogsZoneInstallers"_key, "spaceHogsZoneInstallersDesc"_key, "shippingbox.fill",
                      Tint::orange, downloads),
                 std::move(installers));
    addTableZone(zone("web", "spaceHogsZoneWeb"_key, "spaceHogsZoneWebDesc"_key, "network", Tint::teal,
                      m_env.home(QStringLiteral("Library/Application Support/Google/Chrome"))),
                 measureTable(DiskHogTables::browserRows()));
    // Without full disk access the container folders are not measured and their zone is left out.
    if (m_env.hasFullDiskAccess()) {
        addTableZone(zone("containers", "categoryContainersCaches"_key,
                          "categoryContainersCachesSubtitle"_key, "sparkle.magnifyingglass", Tint::cyan,
                          m_env.home(QStringLiteral("Library/Containers/com.apple.mediaanalysisd"))),
                     measureTable(DiskHogTables::containerRows()));
    }
    addTableZone(zone("dev", "spaceHogsZoneDev"_key, "spaceHogsZoneDevDesc"_key, "hammer.fill", Tint::blue,
                      m_env.home(QStringLiteral("Library/Developer"))),
                 measureTable(DiskHogTables::developerRows()));
    addTableZone(zone("media", "spaceHogsZoneMedia"_key, "spaceHogsZoneMediaDesc"_key, "bubble.left.and.bubble.right.fill",
                      Tint::teal, m_env.home(QStringLiteral("Library/Application Support"))),
                 measureTable(DiskHogTables::mediaRows()));

    const QString backups = m_env.home(QStringLiteral("Library/Application Support/MobileSync/Backup"));
    const std::int64_t backupBytes = m_scanner.itemSize(backups);
    if (backupBytes > kTableZoneMinimum) {
        const QString backupsLabel = QStringLiteral("iOS & iPad Device Backups");
        // The whole backup folder forms a single item, so it is cleaned as one. If its entry
        // cannot be described, an item made from the path and size alone takes its place.
        zones.push_back(itemZone(zone("backups", "categoryBackups"_key, "categoryBackupsSubtitle"_key, "iphone.gen3", Tint::green,
                                      backups),
                                 {ScanFiles::listedItem(m_env, backups, backupsLabel, backupBytes)
                                      .value_or(DiskScanItem::atPath(backups, backupBytes, backupsLabel))}));
    }

    std::vector<DiskScanItem> leftovers;
    for (const AppLeftoverItem& leftover : m_env.scanLeftovers()) {
        const QString label =
            leftover.appName + QStringLiteral(" (") + AppLeftoverItem::rawValue(leftover.kind) + QLatin1Char(')');
        // Described now, so the clean acts on this very entry or leaves it.
        DiskScanItem item = ScanFiles::listedItem(m_env, leftover.path, label, leftover.sizeBytes)
                                .value_or(DiskScanItem::atPath(leftover.path, leftover.sizeBytes, label));
        // Replaces the id set when the item was built, so the row keeps the identity that the
        // leftover scan gave it.
        item.id = leftover.id;
        leftovers.push_back(std::move(item));
    }
    // Single leftovers have no limit of their own: twenty of 600 kB reach 12 MB together and make
    // a zone.
    if (sumOf(leftovers) > kSmallZoneMinimum) {
        zones.push_back(itemZone(zone("appLeftovers", "spaceHogsZoneAppLeftovers"_key, "spaceHogsZoneAppLeftoversDesc"_key,
                                      "archivebox.fill", Tint::brown,
                                      m_env.home(QStringLiteral("Library/Application Support"))),
                                 std::move(leftovers)));
    }

    if (const int snapshots = countSnapshots(); snapshots > 0) {
        DiskHogZone z = zone("snapshots", "spaceHogsZoneSnapshots"_key, "spaceHogsZoneSnapshotsDesc"_key,
                             "clock.arrow.circlepath", Tint::blue, std::nullopt);
        z.canThinSnapshots = true;
        z.totalBytes = snapshots * kBytesPerSnapshot;
        zones.push_back(std::move(z));
    }

    for (const platform::TrashFolder& folder : m_env.trash->trashFolders()) {
        // Only the home trash is considered, and only while its path is a directory; the trash
        // folders of other volumes are passed over.
        const auto self = folder.isHomeTrash() ? ScanFiles::describe(m_env, folder.path) : std::nullopt;
        if (!self || !self->isDirectory())
            continue;
        // The freedesktop trash layout keeps the trashed files under "files" and their records
        // elsewhere, so the records are not counted.
        const std::int64_t trashBytes = m_scanner.itemSize(folder.path + QStringLiteral("/files"));
        if (trashBytes > kSmallZoneMinimum) {
            DiskHogZone z = zone("trash", "spaceHogsZoneTrash"_key, "spaceHogsZoneTrashDesc"_key, "trash.fill", Tint::gray,
                                 folder.path);
            z.canEmptyTrash = true;
            z.totalBytes = trashBytes;
            zones.push_back(std::move(z));
        }
    }

    // Zones of equal size keep the order in which they were scanned.
    std::stable_sort(zones.begin(), zones.end(),
                     [](const DiskHogZone& a, const DiskHogZone& b) { return a.totalBytes > b.totalBytes; });
    return zones;
}

int DiskHogScanner::countSnapshots() const
{
    return int(MaintenanceActions(m_env).listLocalSnapshots().size());
}

ZoneCleanResult DiskHogScanner::cleanZone(const DiskHogZone& zone) const
{
    // An item inside another item of the zone goes with it and is not acted on itself.
    const std::vector<bool> carried = JunkItemSet::carriedByOthers(zone.items);
    ZoneCleanResult result;
    // Shared by the whole loop, so each removal works with the same record of counted inodes; a
    // new one per item would lose what came before.
    platform::CountedInodes counted;
    for (std::size_t i = 0; i < zone.items.size(); ++i) {
        if (carried[i])
            continue;
        const platform::RemovalResult removal = JunkRemoval::trashOrRemove(m_env, zone.items[i], counted);
        // Added even when the item was not fully removed, so space freed by a partial removal is
        // still reported, while removedCount covers complete removals only.
        result.freedBytes += removal.removedBytes;
        if (removal.removed)
            ++result.removedCount;
    }
    return result;
}

} // namespace zelvix
