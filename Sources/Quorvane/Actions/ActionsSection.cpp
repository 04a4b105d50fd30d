/*
 * Holds the fixed table of maintenance actions, along with the restart buttons and the look of the
 * result line. Nothing here runs an action: an entry only names its icon, tint, title, key and
 * operation, and other code resolves those names. The key and operation strings are therefore a
 * contract with the dashboard state, and a misspelt one still compiles. The table is built once
 * and then only read.
 */
#include "ActionsSection.h"

namespace zelvix {
namespace {

// Builds one table row from literals. The icon, tint, key and operation are all plain `const
// char*`, so the compiler does not notice two of them swapped; check the order when adding a row.
// The text is read as Latin-1, so a literal must not hold UTF-8 characters beyond ASCII. Without
// an argument the field stays empty, which differs from an empty string.
ActionsSection::Entry entry(const char* icon, const char* tint, LocalizedKey title, const char* key,
                            const char* operation, std::optional<QString> argument = std::nullopt)
{
    return ActionsSection::Entry{
        QString::fromLatin1(icon), QString::fromLatin1(tint),      title,
        QString::fromLatin1(key),  QString::fromLatin1(operation), std::move(argument)};
}

} // namespace

// Returns a reference to the one shared table, which stays valid until the program ends. The
// vector's order is the order in which callers receive the actions.
const std::vector<ActionsSection::Entry>& ActionsSection::actions()
{
    using K = LocalizedKey;
    // A function-local static is built on the first call, and the language makes that thread-safe.
    // The key and operation are equal in all rows but one: key `cleanQuickLook` runs operation
    // `cleanQuickLookCache`, so neither may be derived from the other. Only `reindexSpotlight`
    // carries an argument, "/".
    static const std::vector<Entry> list = {
        entry("sparkles", "orange", K::actionCleanCaches, "cleanCaches", "cleanCaches"),
        entry("trash.fill", "gray", K::actionEmptyTrash, "emptyTrash", "emptyTrash"),
        entry("eye", "teal", K::actionCleanQuickLook, "cleanQuickLook", "cleanQuickLookCache"),
        entry("hammer.fill", "accent", K::actionCleanDeveloper, "cleanDeveloperCaches",
              "cleanDeveloperCaches"),
        entry("cpu", "blue", K::actionCleanBrowserAICaches, "cleanBrowserAICaches", "cleanBrowserAICaches"),
        entry("arrow.down.to.line.circle", "blue", K::actionCleanIncompleteDownloads,
              "cleanIncompleteDownloads", "cleanIncompleteDownloads"),
        entry("doc.badge.ellipsis", "mint", K::actionCleanMetadataClutter, "cleanMetadataClutter",
              "cleanMetadataClutter"),
        entry("folder.badge.minus", "orange", K::actionCleanEmptyDirectories, "cleanEmptyDirectories",
              "cleanEmptyDirectories"),
        entry("link.badge.plus", "teal", K::actionCleanBrokenSymlinks, "cleanBrokenSymlinks",
              "cleanBrokenSymlinks"),
        entry("archivebox.fill", "brown", K::actionCleanAppLeftovers, "cleanAppLeftovers",
              "cleanAppLeftovers"),
        entry("shippingbox.fill", "orange", K::actionCleanOldInstallers, "cleanOldInstallers",
              "cleanOldInstallers"),
        entry("stethoscope", "cyan", K::actionCleanDiagnosticReports, "cleanDiagnosticReports",
              "cleanDiagnosticReports"),
        entry("network", "cyan", K::actionFlushDNS, "flushDNS", "flushDNS"),
        entry("magnifyingglass", "pink", K::actionReindexSpotlight, "reindexSpotlight", "reindexSpotlight",
              QStringLiteral("/")),
        entry("clock.arrow.circlepath", "teal", K::actionThinSnapshots, "thinSnapshots", "thinSnapshots"),
        entry("arrow.triangle.2.circlepath.circle.fill", "blue", K::actionRebuildLaunchServices,
              "rebuildLaunchServices", "rebuildLaunchServices"),
        entry("textformat.size", "teal", K::actionCleanFontCache, "cleanFontCache", "cleanFontCache"),
        entry("app.dashed", "orange", K::actionCleanIconCache, "cleanIconCache", "cleanIconCache"),
        entry("envelope.badge.shield.half.filled", "indigo", K::actionVacuumMail, "vacuumMail", "vacuumMail"),
        entry("iphone.gen3", "purple", K::actionResetSimulators, "resetSimulators", "resetSimulators"),
        entry("mug.fill", "yellow", K::actionCleanHomebrew, "cleanHomebrew", "cleanHomebrew"),
        entry("shippingbox.and.arrow.backward.fill", "mint", K::actionCleanPackageManagers,
              "cleanPackageManagerCaches", "cleanPackageManagerCaches"),
        entry("lock.open.trianglebadge.exclamationmark", "orange", K::actionRepairUserPermissions,
              "repairUserPermissions", "repairUserPermissions"),
        entry("shippingbox.circle.fill", "blue", K::actionPruneDocker, "pruneDocker", "pruneDocker"),
        entry("iphone.slash", "purple", K::actionDeleteUnavailableSimulators, "deleteUnavailableSimulators",
              "deleteUnavailableSimulators"),
        entry("clock.badge.xmark", "teal", K::actionPurgeAPFSSnapshots, "purgeLocalTimeMachineSnapshots",
              "purgeLocalTimeMachineSnapshots"),
    };
    return list;
}

// Copies `allCases` in its own order, so a service added there gets a button without a change
// here. The caller owns the copy.
std::vector<RestartableService> ActionsSection::restartButtons()
{
    return {RestartableServices::allCases.begin(), RestartableServices::allCases.end()};
}

// Picks by the same flag as `resultColor`, so the two must be asked with the same value: true
// gives the triangle and red, false the checkmark and green.
QString ActionsSection::resultSymbol(bool lastActionWasError)
{
    return lastActionWasError ? QStringLiteral("exclamationmark.triangle.fill")
                              : QStringLiteral("checkmark.circle.fill");
}

// Gives a colour's name, not a drawable colour; turning it into one is left to the caller.
QString ActionsSection::resultColor(bool lastActionWasError)
{
    return lastActionWasError ? QStringLiteral("red") : QStringLiteral("green");
}

} // namespace zelvix
