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
    static const std::vector<Entry> list = {
        entry("sparkles", Tint::orange, "actionCleanCaches"_key, "cleanCaches", "cleanCaches"),
        entry("trash.fill", Tint::gray, "actionEmptyTrash"_key, "emptyTrash", "emptyTrash"),
        entry("eye", Tint::teal, "actionCleanQuickLook"_key, "cleanQuickLook", "cleanQuickLookCache"),
        entry("hammer.fill", Tint::accent, "actionCleanDeveloper"_key, "cleanDeveloperCaches",
              "cleanDeveloperCaches"),
        entry("cpu", Tint::blue, "actionCleanBrowserAICaches"_key, "cleanBrowserAICaches",
              "cleanBrowserAICaches"),
        entry("arrow.down.to.line.circle", Tint::blue, "actionCleanIncompleteDownloads"_key,
              "cleanIncompleteDownloads", "cleanIncompleteDownloads"),
        entry("doc.badge.ellipsis", Tint::mint, "actionCleanMetadataClutter"_key, "cleanMetadataClutter",
              "cleanMetadataClutter"),
        entry("folder.badge.minus", Tint::orange, "actionCleanEmptyDirectories"_key, "cleanEmptyDirectories",
              "cleanEmptyDirectories"),
        entry("link.badge.plus", Tint::teal, "actionCleanBrokenSymlinks"_key, "cleanBrokenSymlinks",
              "cleanBrokenSymlinks"),
        entry("archivebox.fill", Tint::brown, "actionCleanAppLeftovers"_key, "cleanAppLeftovers",
              "cleanAppLeftovers"),
        entry("shippingbox.fill", Tint::orange, "actionCleanOldInstallers"_key, "cleanOldInstallers",
              "cleanOldInstallers"),
        entry("stethoscope", Tint::cyan, "actionCleanDiagnosticReports"_key, "cleanDiagnosticReports",
              "cleanDiagnosticReports"),
        entry("network", Tint::cyan, "actionFlushDNS"_key, "flushDNS", "flushDNS"),
        entry("magnifyingglass", Tint::pink, "actionReindexSpotlight"_key, "reindexSpotlight",
              "reindexSpotlight", QStringLiteral("/")),
        entry("clock.arrow.circlepath", Tint::teal, "actionThinSnapshots"_key, "thinSnapshots",
              "thinSnapshots"),
        entry("arrow.triangle.2.circlepath.circle.fill", Tint::blue, "actionRebuildLaunchServices"_key,
              "rebuildLaunchServices", "rebuildLaunchServices"),
        entry("textformat.size", Tint::teal, "actionCleanFontCache"_key, "cleanFontCache", "cleanFontCache"),
        entry("app.dashed", Tint::orange, "actionCleanIconCache"_key, "cleanIconCache", "cleanIconCache"),
        entry("envelope.badge.shield.half.filled", Tint::indigo, "actionVacuumMail"_key, "vacuumMail",
              "vacuumMail"),
        entry("iphone.gen3", Tint::purple, "actionResetSimulators"_key, "resetSimulators", "resetSimulators"),
        entry("mug.fill", Tint::yellow, "actionCleanHomebrew"_key, "cleanHomebrew", "cleanHomebrew"),
        entry("shippingbox.and.arrow.backward.fill", Tint::mint, "actionCleanPackageManagers"_key,
              "cleanPackageManagerCaches", "cleanPackageManagerCaches"),
        entry("lock.open.trianglebadge.exclamationmark", Tint::orange, "actionRepairUserPermissions"_key,
              "repairUserPermissions", "repairUserPermissions"),
        entry("shippingbox.circle.fill", Tint::blue, "actionPruneDocker"_key, "pruneDocker", "pruneDocker"),
        entry("iphone.slash", Tint::purple, "actionDeleteUnavailableSimulators"_key,
              "deleteUnavailableSimulators", "deleteUnavailableSimulators"),
        entry("clock.badge.xmark", Tint::teal, "actionPurgeAPFSSnapshots"_key,
              "purgeLocalTimeMachineSnapshots", "purgeLocalTimeMachineSnapshots"),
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
           t("notAvailableOnThisSystem"_key);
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
