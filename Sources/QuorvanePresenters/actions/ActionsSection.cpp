#include "actions/ActionsSection.h"

#include "texts/Text.h"

#include <QStringList>

namespace zelvix {
namespace {

ActionsSection::Entry entry(const char* icon, Tint tint, LocalizedKey title, const char* key,
                            const char* operation, std::optional<QString> argument = std::nullopt)
{
    return ActionsSection::Entry{
        QString::fromLatin1(icon), tint, title, QString::fromLatin1(key), QString::fromLatin1(operation),
        std::move(argument)};
}

} // namespace

const std::vector<ActionsSection::Entry>& ActionsSection::actions()
{
    using K = LocalizedKey;
    static const std::vector<Entry> list = {
        entry("sparkles", Tint::orange, K::actionCleanCaches, "cleanCaches", "cleanCaches"),
        entry("trash.fill", Tint::gray, K::actionEmptyTrash, "emptyTrash", "emptyTrash"),
        entry("eye", Tint::teal, K::actionCleanQuickLook, "cleanQuickLook", "cleanQuickLookCache"),
        entry("hammer.fill", Tint::accent, K::actionCleanDeveloper, "cleanDeveloperCaches",
              "cleanDeveloperCaches"),
        entry("cpu", Tint::blue, K::actionCleanBrowserAICaches, "cleanBrowserAICaches",
              "cleanBrowserAICaches"),
        entry("arrow.down.to.line.circle", Tint::blue, K::actionCleanIncompleteDownloads,
              "cleanIncompleteDownloads", "cleanIncompleteDownloads"),
        entry("doc.badge.ellipsis", Tint::mint, K::actionCleanMetadataClutter, "cleanMetadataClutter",
              "cleanMetadataClutter"),
        entry("folder.badge.minus", Tint::orange, K::actionCleanEmptyDirectories, "cleanEmptyDirectories",
              "cleanEmptyDirectories"),
        entry("link.badge.plus", Tint::teal, K::actionCleanBrokenSymlinks, "cleanBrokenSymlinks",
              "cleanBrokenSymlinks"),
        entry("archivebox.fill", Tint::brown, K::actionCleanAppLeftovers, "cleanAppLeftovers",
              "cleanAppLeftovers"),
        entry("shippingbox.fill", Tint::orange, K::actionCleanOldInstallers, "cleanOldInstallers",
              "cleanOldInstallers"),
        entry("stethoscope", Tint::cyan, K::actionCleanDiagnosticReports, "cleanDiagnosticReports",
              "cleanDiagnosticReports"),
        entry("network", Tint::cyan, K::actionFlushDNS, "flushDNS", "flushDNS"),
        entry("magnifyingglass", Tint::pink, K::actionReindexSpotlight, "reindexSpotlight",
              "reindexSpotlight", QStringLiteral("/")),
        entry("clock.arrow.circlepath", Tint::teal, K::actionThinSnapshots, "thinSnapshots", "thinSnapshots"),
        entry("arrow.triangle.2.circlepath.circle.fill", Tint::blue, K::actionRebuildLaunchServices,
              "rebuildLaunchServices", "rebuildLaunchServices"),
        entry("textformat.size", Tint::teal, K::actionCleanFontCache, "cleanFontCache", "cleanFontCache"),
        entry("app.dashed", Tint::orange, K::actionCleanIconCache, "cleanIconCache", "cleanIconCache"),
        entry("envelope.badge.shield.half.filled", Tint::indigo, K::actionVacuumMail, "vacuumMail",
              "vacuumMail"),
        entry("iphone.gen3", Tint::purple, K::actionResetSimulators, "resetSimulators", "resetSimulators"),
        entry("mug.fill", Tint::yellow, K::actionCleanHomebrew, "cleanHomebrew", "cleanHomebrew"),
        entry("shippingbox.and.arrow.backward.fill", Tint::mint, K::actionCleanPackageManagers,
              "cleanPackageManagerCaches", "cleanPackageManagerCaches"),
        entry("lock.open.trianglebadge.exclamationmark", Tint::orange, K::actionRepairUserPermissions,
              "repairUserPermissions", "repairUserPermissions"),
        entry("shippingbox.circle.fill", Tint::blue, K::actionPruneDocker, "pruneDocker", "pruneDocker"),
        entry("iphone.slash", Tint::purple, K::actionDeleteUnavailableSimulators,
              "deleteUnavailableSimulators", "deleteUnavailableSimulators"),
        entry("clock.badge.xmark", Tint::teal, K::actionPurgeAPFSSnapshots, "purgeLocalTimeMachineSnapshots",
              "purgeLocalTimeMachineSnapshots"),
    };
    return list;
}

std::optional<HostFacility> ActionsSection::facilityOf(const QString& key)
{
    using F = HostFacility;
    static const std::pair<const char*, F> needs[] = {
        {"flushDNS", F::resolverCache},
        {"reindexSpotlight", F::searchIndex},
        {"thinSnapshots", F::timeMachine},
        {"rebuildLaunchServices", F::openWithDatabase},
        {"vacuumMail", F::mailDatabases},
        {"resetSimulators", F::simulators},
        {"cleanHomebrew", F::homebrew},
        {"repairUserPermissions", F::permissionRepair},
        {"deleteUnavailableSimulators", F::simulators},
        {"purgeLocalTimeMachineSnapshots", F::timeMachine},
    };
    for (const auto& [name, facility] : needs) {
        if (key == QLatin1String(name))
            return facility;
    }
    return std::nullopt;
}

std::vector<ActionsSection::Entry> ActionsSection::shownActions(const HostAvailability& availability)
{
    std::vector<Entry> shown;
    for (const Entry& row : actions()) {
        const std::optional<HostFacility> needed = facilityOf(row.key);
        if (!needed || availability.has(*needed))
            shown.push_back(row);
    }
    return shown;
}

std::vector<RestartableService> ActionsSection::restartButtons()
{
    return {RestartableServices::allCases.begin(), RestartableServices::allCases.end()};
}

std::vector<RestartableService> ActionsSection::restartButtons(const HostAvailability& availability)
{
    std::vector<RestartableService> shown;
    for (RestartableService service : RestartableServices::allCases) {
        if (availability.canRestart(service))
            shown.push_back(service);
    }
    return shown;
}

QString ActionsSection::unavailableLine(const HostAvailability& availability)
{
    QStringList hidden;
    for (const Entry& row : actions()) {
        const std::optional<HostFacility> needed = facilityOf(row.key);
        if (needed && !availability.has(*needed))
            hidden.append(t(row.title));
    }
    for (RestartableService service : RestartableServices::allCases) {
        if (!availability.canRestart(service))
            hidden.append(RestartableServices::rawValue(service));
    }
    if (hidden.isEmpty())
        return {};
    return hidden.join(QStringLiteral(", ")) + QStringLiteral(": ") +
           t(LocalizedKey::notAvailableOnThisSystem);
}

QString ActionsSection::resultSymbol(bool lastActionWasError)
{
    return lastActionWasError ? QStringLiteral("exclamationmark.triangle.fill")
                              : QStringLiteral("checkmark.circle.fill");
}

Tint ActionsSection::resultTint(bool lastActionWasError)
{
    return lastActionWasError ? Tint::red : Tint::green;
}

} // namespace zelvix
