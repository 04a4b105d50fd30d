/*
 * Plants single files in a temporary host and checks what HostAvailability::probe makes of them.
 * Facilities are recognised by files, restartable services by the process names passed in. Whole
 * values are compared for the facilities, so one found too many fails just like one that is
 * missing. The last test takes the value that has everything and removes single entries from it.
 */
#include "MaintenanceFixture.h"

#include "shared/HostAvailability.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

using F = HostFacility;

class HostAvailabilityTest : public ::testing::Test
{
protected:
    MaintenanceEnvironment environment() { return fx.environment(); }

    MaintenanceFixture fx;
};

} // namespace

// Each facility is found where the catalogue's own job looks for it, and only there.
TEST_F(HostAvailabilityTest, EachFacilityIsFoundWhereItsJobLooks)
{
    struct Case
    {
        F facility;
        // An absolute path of the host, or a path relative to the home folder when inHome is set.
        const char* planted;
        bool inHome;
    };
    // Each row plants one file only, so a facility with two rows has to be found by either path
    // alone: homebrew by /opt/homebrew/bin/brew without /usr/local/bin/brew, and the other way
    // round.
    const Case cases[] = {
        {F::searchIndex, "/usr/bin/mdutil", false},
        {F::timeMachine, "/usr/bin/tmutil", false},
        {F::openWithDatabase,
         "/System/Library/Frameworks/CoreServices.framework/Frameworks/LaunchServices.framework/Support/"
         "lsregister",
         false},
        {F::resolverCache, "/usr/bin/resolvectl", false},
        {F::mailDatabases, "Library/Mail/V10/MailData/Envelope Index", true},
        {F::simulators, "/usr/bin/xcrun", false},
        {F::homebrew, "/opt/homebrew/bin/brew", false},
        {F::homebrew, "/usr/local/bin/brew", false},
        {F::permissionRepair, "/usr/sbin/diskutil", false},
        {F::privacyGrants, "/Library/Application Support/com.apple.TCC/TCC.db", false},
        {F::privacyGrants, "Library/Application Support/com.apple.TCC/TCC.db", true},
        {F::extensionBundles, "/Library/Extensions/Some.kext/Contents/Info.plist", false},
        {F::extensionBundles, "/Library/SystemExtensions/db.plist", false},
        {F::configurationProfiles, "/Library/ConfigurationProfiles/Setup/.profileSetupDone", false},
        {F::configurationProfiles, "/usr/bin/profiles", false},
    };
    // The starting point: with nothing planted and no process running, the result equals an empty
    // value. The rows below add exactly one facility to it.
    EXPECT_EQ(HostAvailability::probe(environment(), {}), HostAvailability());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        // A new host for each row, since a file left from an earlier row would add its facility to
        // the result.
        MaintenanceFixture host;
        if (c.inHome)
            host.makeFile(host.homeRel(QString::fromUtf8(c.planted)), 10);
        else
            host.installTool(QString::fromUtf8(c.planted), "exit 0\n");
        const HostAvailability found = HostAvailability::probe(host.environment(), {});
        EXPECT_EQ(found, HostAvailability().with(c.facility));
    }
}

// A restart button is for a process that runs here by that exact name.
TEST_F(HostAvailabilityTest, ARestartableServiceIsOneThatRuns)
{
    // Only "Dock" matches in full. "finder" differs in case and "SystemUIServe" lacks its last
    // letter, so neither counts.
    const HostAvailability found =
        HostAvailability::probe(environment(), {"bash", "Dock", "finder", "SystemUIServe"});
    EXPECT_TRUE(found.canRestart(RestartableService::dock));
    EXPECT_FALSE(found.canRestart(RestartableService::finder));
    EXPECT_FALSE(found.canRestart(RestartableService::systemUIServer));
}

TEST_F(HostAvailabilityTest, EverythingHasEveryFacilityAndService)
{
    const HostAvailability all = HostAvailability::everything();
    // Goes through the full list of cases, so a facility added to it later is checked here too.
    for (F facility : HostFacilities::allCases)
        EXPECT_TRUE(all.has(facility));
    for (RestartableService service : RestartableServices::allCases)
        EXPECT_TRUE(all.canRestart(service));
    EXPECT_FALSE(all.without(F::homebrew).has(F::homebrew));
    // The value is const and without() returns a changed one, so this starts again from everything
    // and shows that only the named facility was taken out.
    EXPECT_TRUE(all.without(F::homebrew).has(F::simulators));
    EXPECT_FALSE(all.withoutService(RestartableService::dock).canRestart(RestartableService::dock));
}
