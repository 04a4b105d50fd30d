/*
 * Checks which quick actions, restart buttons and palette entries are offered for a given
 * HostAvailability. Each test builds such a value (nothing, one facility, everything, or
 * everything minus some services), hands it to ActionsSection or CommandPaletteManager, and
 * compares the outcome with literal lists. Most comparisons take a list whole, so a changed order
 * fails as well as a missing row. Wording depends on the language held by the shared Settings
 * object, which the fixture sets to English before each test.
 */
#include "actions/ActionsSection.h"
#include "CommandPaletteManager.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using F = HostFacility;

// Keeps the order of the rows, so comparing the result also checks the order in which they are
// shown.
QStringList keys(const std::vector<ActionsSection::Entry>& rows)
{
    QStringList list;
    for (const ActionsSection::Entry& row : rows)
        list.append(row.key);
    return list;
}

// Only the ids of the built actions are read and none is run, so the four callbacks can be empty.
// Apart from the availability, the services keep their defaults.
QStringList paletteIds(const HostAvailability& availability)
{
    CommandPaletteManager::Services services;
    services.availability = availability;
    QStringList ids;
    for (const CommandPaletteAction& action :
         CommandPaletteManager::buildActions([](MenuBarView::Tab) {}, [] {}, [] {}, [] {}, services))
        ids.append(action.id);
    return ids;
}

// The jobs that work on any system: what a machine with none of the facilities shows.
const QStringList kEverywhere = {
    "cleanCaches",
    "emptyTrash",
    "cleanQuickLook",
    "cleanDeveloperCaches",
    "cleanBrowserAICaches",
    "cleanIncompleteDownloads",
    "cleanMetadataClutter",
    "cleanEmptyDirectories",
    "cleanBrokenSymlinks",
    "cleanAppLeftovers",
    "cleanOldInstallers",
    "cleanDiagnosticReports",
    "cleanFontCache",
    "cleanIconCache",
    "cleanPackageManagerCaches",
    "pruneDocker",
};

class ActionsAvailabilityTest : public ::testing::Test
{
protected:
    // The language outlives a single test, so without this the English texts expected below would
    // depend on which test ran before.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

TEST_F(ActionsAvailabilityTest, AMachineWithEverythingShowsEveryRowAndButtonAndNoLine)
{
    const HostAvailability all = HostAvailability::everything();
    EXPECT_EQ(ActionsSection::shownActions(all), ActionsSection::actions());
    EXPECT_EQ(ActionsSection::restartButtons(all), ActionsSection::restartButtons());
    // In Qt a null string equals an empty one, so this accepts either.
    EXPECT_EQ(ActionsSection::unavailableLine(all), QString());
}

// A machine like this one: no Mac tool, no resolver cache, none of the three processes.
TEST_F(ActionsAvailabilityTest, AMachineWithNoneShowsTheJobsThatWorkEverywhereAndSaysOnceWhatIsHidden)
{
    // A default-constructed value grants nothing, neither a facility nor a restartable service.
    // The other tests rely on this when they add one facility with with().
    const HostAvailability none;
    EXPECT_EQ(keys(ActionsSection::shownActions(none)), kEverywhere);
    EXPECT_TRUE(ActionsSection::restartButtons(none).empty());
    // The ten hidden jobs come first, in list order, then the three services, and the reason
    // stands once at the end. Ten is the full list of 26 less the 16 in kEverywhere.
    EXPECT_EQ(
        ActionsSection::unavailableLine(none),
        "Flush DNS cache, Reindex Spotlight, Clear Time Machine snapshots, "
        "Rebuild Open With database (LaunchServices), Speed Up Mail (Vacuum Database), "
        "Reset Xcode Simulators (Erase All), Clean Homebrew Cache & Prune, Repair User Home Permissions, "
        "Delete Unavailable Simulators, Purge Local APFS Time Machine Snapshots, Finder, Dock, "
        "SystemUIServer: not available on this system");
    // The line is worded at the time of the call, so the same availability value gives Polish text
    // after the switch.
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_TRUE(ActionsSection::unavailableLine(none).endsWith(": niedostępne w tym systemie"))
        << ActionsSection::unavailableLine(none).toStdString();
    Settings::shared().setLanguage(AppLanguage::english);
}

// Each facility brings back exactly its own rows, and leaves the line naming the others.
TEST_F(ActionsAvailabilityTest, EachFacilityShowsItsOwnRows)
{
    struct Case
    {
        F facility;
        QStringList rows;
    };
    // The rows of a facility stand in display order, because the comparison below keeps it:
    // thinSnapshots is listed before purgeLocalTimeMachineSnapshots.
    const Case cases[] = {
        {F::resolverCache, {"flushDNS"}},
        {F::searchIndex, {"reindexSpotlight"}},
        {F::timeMachine, {"thinSnapshots", "purgeLocalTimeMachineSnapshots"}},
        {F::openWithDatabase, {"rebuildLaunchServices"}},
        {F::mailDatabases, {"vacuumMail"}},
        {F::simulators, {"resetSimulators", "deleteUnavailableSimulators"}},
        {F::homebrew, {"cleanHomebrew"}},
        {F::permissionRepair, {"repairUserPermissions"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.join(',').toStdString());
        const HostAvailability one = HostAvailability().with(c.facility);
        QStringList added = keys(ActionsSection::shownActions(one));
        // Taking away the keys shown everywhere leaves what the facility added. removeOne drops a
        // single occurrence, so a row listed twice would remain and fail the comparison.
        for (const QString& key : kEverywhere)
            added.removeOne(key);
        EXPECT_EQ(added, c.rows);
        for (const QString& key : c.rows)
            EXPECT_EQ(ActionsSection::facilityOf(key), c.facility);
        const QString line = ActionsSection::unavailableLine(one);
        for (const ActionsSection::Entry& row : ActionsSection::actions()) {
            // The comma marks the title as an item of the list. A job's title would always have
            // one after it here, since no service is available and the three service names follow
            // the jobs.
            if (c.rows.contains(row.key))
                EXPECT_FALSE(line.contains(t(row.title) + ",")) << line.toStdString();
        }
    }
}

TEST_F(ActionsAvailabilityTest, OnlyTheRunningServicesGetAButton)
{
    const HostAvailability dockOnly = HostAvailability::everything()
                                                 .withoutService(RestartableService::finder)
                                                 .withoutService(RestartableService::systemUIServer);
    EXPECT_EQ(ActionsSection::restartButtons(dockOnly),
              std::vector<RestartableService>{RestartableService::dock});
    // The facilities are all present, so no job is named, only the two missing services in button
    // order.
    EXPECT_EQ(ActionsSection::unavailableLine(dockOnly),
              "Finder, SystemUIServer: not available on this system");
}

// The palette lists its two system operations only where the machine has what they need.
TEST_F(ActionsAvailabilityTest, ThePaletteListsItsSystemOperationsOnlyWhereTheyCanRun)
{
    const QStringList always = {
        "action.smartCare", "action.purgeRAM", "action.exportReport", "nav.cleanUP",  "nav.guard",
        "nav.apps",         "nav.tools",       "tool.shredder",       "tool.battery", "tool.networkDoctor"};
    EXPECT_EQ(paletteIds(HostAvailability()), always);
    QStringList withResolver = always;
    // Position 2 lies between action.purgeRAM and action.exportReport. The mail operation takes
    // the same place when it is the only one present.
    withResolver.insert(2, "action.flushDNS");
    EXPECT_EQ(paletteIds(HostAvailability().with(F::resolverCache)), withResolver);
    QStringList withMail = always;
    withMail.insert(2, "action.vacuumMail");
    EXPECT_EQ(paletteIds(HostAvailability().with(F::mailDatabases)), withMail);
    // The ten permanent entries plus both system operations. Only the count is checked, not which
    // of the two comes first.
    EXPECT_EQ(paletteIds(HostAvailability::everything()).size(), 12);
}
