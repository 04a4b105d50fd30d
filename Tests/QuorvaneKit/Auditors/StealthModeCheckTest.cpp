#include "AuditorFixture.h"
#include "GuardPhrase.h"
#include "SystemHardeningAuditor.h"
#include "SystemIntegritySentinel.h"

#include "fake/FakeHostPostureReader.h"

#include <gtest/gtest.h>

#include <optional>

namespace zelvix {
namespace {

using platform::PostureReading;
using platform::PostureVerdict;
using test::AuditorFixture;

const PostureReading kUnknown{};

// Without the Mac's firewall tool the stealth check reads the one fact the Guard overview's row
// reads, the kernel's switch that drops every ping, and its states name the computer, not a Mac.
TEST(SystemHardeningAuditor, StealthModeIsTheKernelsPingSwitchTheOverviewReads)
{
    struct Case
    {
        const char* label;
        PostureReading ping;
        bool available;
        bool passed;
        std::optional<GuardPhraseKind> state;
        const char* polish;
        int score;
    };
    const Case cases[] = {
        {"pings dropped", {PostureVerdict::good, "net.ipv4.icmp_echo_ignore_all"}, true, true,
         GuardPhraseKind::hardeningStealthPassedHere,
         "Włączony (komputer nie odpowiada na zapytania ping, net.ipv4.icmp_echo_ignore_all)", 100},
        {"pings answered", {PostureVerdict::bad, "net.ipv4.icmp_echo_ignore_all"}, true, false,
         GuardPhraseKind::hardeningStealthFailedHere,
         "Wyłączony (komputer odpowiada na zapytania ping ICMP, net.ipv4.icmp_echo_ignore_all)", 0},
        {"switch unreadable", kUnknown, false, false, std::nullopt, "niedostępne w tym systemie", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AuditorFixture machine;
        platform::FakeHostPostureReader host;
        host.pingRepliesReading = c.ping;
        const HardeningAuditReport report =
            SystemHardeningAuditor(machine.paths(), host).auditSystemPosture();
        const HardeningCheckItem& stealth = report.items[4];
        EXPECT_EQ(stealth.id, QStringLiteral("hardening_stealth_mode"));
        EXPECT_EQ(stealth.isAvailable, c.available);
        EXPECT_EQ(stealth.isPassed, c.passed);
        EXPECT_EQ(stealth.statusDescription.kind, c.state);
        EXPECT_EQ(stealth.statusDescription.polish(), QString::fromUtf8(c.polish));
        EXPECT_FALSE(stealth.statusDescription.polish().contains(QLatin1String("Mac")));
        // The firewall's Mac advice has no place here: a failed or unknown check advises nothing.
        EXPECT_EQ(stealth.recommendation.kind, c.passed ? GuardPhraseKind::hardeningOptimal
                                                         : GuardPhraseKind::hardeningNoAdviceHere);
        // Only the stealth check could be read: it alone makes the score, or none does.
        EXPECT_EQ(report.score, c.score);
        EXPECT_EQ(report.unavailableCount(), c.available ? 6 : 7);
        // The overview's row reads the same fact from the same reader: both agree.
        const SystemIntegrityReport overview =
            SystemIntegritySentinel([] { return QDateTime::currentDateTimeUtc(); }, host)
                .auditSystemIntegrity(true);
        EXPECT_EQ(overview.stealthModeStatus.isAvailable, stealth.isAvailable);
        EXPECT_EQ(overview.stealthModeStatus.isEnabled, stealth.isPassed);
    }
}

} // namespace
} // namespace zelvix
