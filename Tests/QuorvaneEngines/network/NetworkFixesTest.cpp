/*
 * Checks which system commands the network repairs start, and when they must start none. A fake
 * runner hands out queued results and records the command lines, so the tests see both the
 * returned value and what would have run. LinuxNetworkFixes is driven first directly, then through
 * NetworkDoctor, and last inside LoopbackOnlyNetworkFixes, which lets the DNS flush through and
 * holds back the other two repairs.
 */
#include "network/LinuxNetworkFixes.h"
#include "network/LoopbackOnlyNetworkFixes.h"
#include "network/NetworkDoctor.h"
#include "network/NetworkLoopbackOverride.h"
#include "fake/FakeToolRunner.h"

#include <gtest/gtest.h>

using namespace zelvix;
using platform::FakeToolRunner;

namespace {

enum class Outcome { exit0, exit1, cannotStart };

platform::ToolResult result(Outcome outcome)
{
    switch (outcome) {
    case Outcome::exit0:
        return FakeToolRunner::exited(0);
    case Outcome::exit1:
        return FakeToolRunner::exited(1, {}, "Operation not permitted");
    // Leaves the switch for the final return, so every path through the function ends with a
    // result.
    case Outcome::cannotStart:
        break;
    }
    return FakeToolRunner::notLaunched("No such file or directory");
}

} // namespace

TEST(NetworkFixesTest, LinuxToolsAndTheirFlags)
{
    const QStringList flush = {"/usr/bin/resolvectl", "flush-caches"};
    const QStringList arp = {"/usr/sbin/ip", "neigh", "flush", "all"};
    for (const Outcome outcome : {Outcome::exit0, Outcome::exit1, Outcome::cannotStart}) {
        FakeToolRunner runner;
        bool networkManager = true;
        // The lambda reads the flag by reference, so clearing it below moves the same object from
        // nmcli to networkctl: the choice is made at each renewal, not once at construction.
        LinuxNetworkFixes fixes(runner, [&networkManager] { return networkManager; });
        const bool expected = outcome == Outcome::exit0;
        runner.enqueue(flush.first(), result(outcome));
        EXPECT_EQ(fixes.flushDNS(), expected);
        runner.enqueue("/usr/bin/nmcli", result(outcome));
        EXPECT_EQ(fixes.renewDHCP("wlp2s0"), expected);
        networkManager = false;
        runner.enqueue("/usr/bin/networkctl", result(outcome));
        EXPECT_EQ(fixes.renewDHCP("eth0"), expected);
        runner.enqueue(arp.first(), result(outcome));
        EXPECT_EQ(fixes.flushARPCache(), expected);
        // The list is the same for all three outcomes, so a failed nmcli is not followed by a try
        // with networkctl.
        EXPECT_EQ(runner.commandLines(),
                  (std::vector<QStringList>{flush,
                                            {"/usr/bin/nmcli", "device", "reapply", "wlp2s0"},
                                            {"/usr/bin/networkctl", "renew", "eth0"},
                                            arp}));
    }
}

TEST(NetworkFixesTest, AnInterfaceNameThatCouldBeAnOptionRunsNothing)
{
    FakeToolRunner runner;
    LinuxNetworkFixes linux(runner, [] { return true; });
    // An empty name or one starting with a dash is turned away before a tool starts, since the
    // tool could take it for an option.
    for (const char* name : {"", "-h", "--help"}) {
        EXPECT_FALSE(linux.renewDHCP(QString::fromLatin1(name))) << name;
    }
    EXPECT_TRUE(runner.requests().empty());
}

TEST(NetworkFixesTest, TheDoctorHandsTheRepairsOn)
{
    FakeToolRunner runner;
    NetworkDoctor::Sources sources;
    sources.runner = &runner;
    sources.fixes = std::make_shared<LinuxNetworkFixes>(runner, [] { return false; });
    NetworkDoctor doctor(sources);
    runner.enqueue("/usr/bin/networkctl", FakeToolRunner::exited(0));
    EXPECT_TRUE(doctor.renewDHCP("en7"));
    EXPECT_EQ(runner.commandLines().back(), (QStringList{"/usr/bin/networkctl", "renew", "en7"}));
    NetworkDoctor::Sources none;
    // With no fixes supplied, a repair reports failure.
    NetworkDoctor withoutFixes(none);
    EXPECT_FALSE(withoutFixes.flushDNS());
}

// Under the loopback-only switch the two repairs that reach the network run nothing at all.
TEST(NetworkFixesTest, TheLoopbackSwitchKeepsLeaseRenewalAndARPFlushFromRunning)
{
    FakeToolRunner runner;
    // Success is queued for each tool, so a repair that got through would return true, and the
    // refusals below cannot come from a failing tool.
    runner.enqueue("/usr/bin/resolvectl", FakeToolRunner::exited(0));
    runner.enqueue("/usr/bin/nmcli", FakeToolRunner::exited(0));
    runner.enqueue("/usr/bin/networkctl", FakeToolRunner::exited(0));
    runner.enqueue("/usr/sbin/ip", FakeToolRunner::exited(0));
    NetworkDoctor::Sources sources;
    sources.runner = &runner;
    sources.fixes = std::make_shared<LoopbackOnlyNetworkFixes>(
        std::make_shared<LinuxNetworkFixes>(runner, [] { return true; }));
    NetworkDoctor doctor(sources);
    EXPECT_FALSE(doctor.renewDHCP("eth0"));
    EXPECT_FALSE(doctor.flushARPCache());
    // This has to come before flushDNS, which adds a command to the same record.
    EXPECT_TRUE(runner.commandLines().empty());
    EXPECT_TRUE(doctor.flushDNS()) << "the local resolver cache sends nothing";
    EXPECT_EQ(runner.commandLines(), (std::vector<QStringList>{{"/usr/bin/resolvectl", "flush-caches"}}));

    // The application's own doctor, as every test program and screenshot run starts it.
    ASSERT_TRUE(NetworkLoopbackOverride::isActive());
    EXPECT_NE(
        std::dynamic_pointer_cast<LoopbackOnlyNetworkFixes>(NetworkDoctor::Sources::linuxHost(true).fixes),
        nullptr);
    // The argument decides here, not the switch: with false there is no wrapper even though the
    // switch is active.
    EXPECT_EQ(
        std::dynamic_pointer_cast<LoopbackOnlyNetworkFixes>(NetworkDoctor::Sources::linuxHost(false).fixes),
        nullptr);
    // These calls reach the application's own service instead of the fake runner, which is why the
    // assertion above has to end the test when the switch is off.
    EXPECT_FALSE(NetworkDoctorService::system().renewDHCP(QStringLiteral("lo")));
    EXPECT_FALSE(NetworkDoctorService::system().flushARPCache());
}
