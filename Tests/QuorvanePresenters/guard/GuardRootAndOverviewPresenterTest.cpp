/*
 * Pins what the guard screen's root bar and its overview page show, by calling static presenter
 * functions and comparing the text, tint, symbol and flags they return; no window or widget is
 * built. GuardRootPresenter supplies the pills, the gear and the alert banner,
 * GuardDashboardPresenter the hero, severity badges, integrity rows, shields, ClamAV row and alert
 * list. Inputs come from the sample helpers or are filled in field by field. The one state the
 * tests share is the language in Settings::shared(), and the wording follows whatever it is at the
 * moment of the call.
 */
#include "GuardDashboardPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "guard/GuardRootPresenter.h"
#include "GuardScreenSamples.h"
#include "InLanguage.h"
#include "preferences/Settings.h"

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Puts the shared language back to English on both sides of a test. Settings::shared() outlives a
// single test, so without this a test that ends in Polish would break the English literals of the
// next one.
class GuardRootAndOverviewPresenterTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }
};

// Keeps the order of the pills, so comparing the result with a list checks their positions as well
// as their wording.
QStringList titles(const QList<GuardPill>& pills)
{
    QStringList made;
    for (const GuardPill& pill : pills)
        made.append(pill.title);
    return made;
}

TEST_F(GuardRootAndOverviewPresenterTest, FivePillsWithBadgesAndTheGearApart)
{
    // SETTINGS is a sub tab without a pill, so the pills are asked for a tab that none of them
    // stands for. The 250 must surface on the third pill and the 1 on the fifth.
    const QList<GuardPill> pills = GuardRootPresenter::pills(GuardSubTab::SETTINGS, 250, 1);
    // An ASSERT, because the fixed indexes below would read past the end of a shorter list.
    ASSERT_EQ(pills.size(), 5);
    for (const GuardPill& pill : pills)
        EXPECT_FALSE(pill.isSelected) << "the gear highlights no pill";
    // The selection has to land somewhere: with SETTINGS current it is on the gear, which is made
    // by its own call and is not in the pill list.
    EXPECT_TRUE(GuardRootPresenter::gear(GuardSubTab::SETTINGS).isSelected);
    EXPECT_EQ(GuardRootPresenter::gear(GuardSubTab::SETTINGS).title, "Settings");
    EXPECT_EQ(pills[2].badge, 250) << "no cap";
    EXPECT_EQ(pills[2].badgeTint, Tint::red);
    EXPECT_EQ(pills[4].badge, 1);
    EXPECT_EQ(pills[4].badgeTint, Tint::accent);
    // One sum covers the three pills that carry no count; a stray badge on one of them makes it
    // differ from 0.
    EXPECT_EQ(pills[0].badge + pills[1].badge + pills[3].badge, 0);
    EXPECT_EQ(GuardRootPresenter::pills(GuardSubTab::SCANNER, 0, 0)[2].badge, 0) << "0 draws no badge";
    EXPECT_TRUE(GuardRootPresenter::pills(GuardSubTab::SCANNER, 0, 0)[1].isSelected);
}

TEST_F(GuardRootAndOverviewPresenterTest, PillTitlesAreEnglishWhereOnlyEnglishAndPolishExist)
{
    const QStringList english{"Overview", "Scanner", "Findings", "Privacy & Network", "Quarantine"};
    struct Case
    {
        AppLanguage language;
        QStringList titles;
    };
    // German has no titles of its own here and must fall back to English, not to an empty text or
    // a key. Polish proves that the titles do follow the language.
    const Case cases[] = {
        {AppLanguage::english, english},
        {AppLanguage::german, english},
        {AppLanguage::polish, {"Przegląd", "Skaner", "Wykrycia", "Prywatność & Sieć", "Kwarantanna"}},
    };
    for (const Case& c : cases) {
        // Set before pills() is called, since the titles are worded during that call. The loop
        // leaves Polish behind, which TearDown undoes.
        Settings::shared().setLanguage(c.language);
        EXPECT_EQ(titles(GuardRootPresenter::pills(GuardSubTab::DASHBOARD, 0, 0)), c.titles)
            << AppLanguages::rawValue(c.language).toStdString();
    }
}

TEST_F(GuardRootAndOverviewPresenterTest, TheBannerShowsTheTwoNewestAndRedOnlyForHigh)
{
    QList<RealTimeSecurityAlert> alerts;
    for (int i = 0; i < 5; ++i)
        alerts.append(sampleAlert(QString::number(i)));
    // The counts lie below, at and beyond the limits that matter: 0 gives an empty banner, 1 is
    // shown whole, and 5 is cut to the alerts "0" and "1". The presenter takes the front of the
    // list as it stands, so the caller has to pass the newest first.
    for (int count : {0, 1, 5}) {
        const QList<RealTimeSecurityAlert> shown = GuardRootPresenter::bannerAlerts(alerts.mid(0, count));
        EXPECT_EQ(shown, alerts.mid(0, std::min(count, 2))) << count;
    }

    struct Case
    {
        ThreatSeverity severity;
        const char* symbol;
        Tint tint;
        double border;
    };
    // Red, the shield symbol and the stronger 0.6 border belong to high alone. Critical shares the
    // orange triangle and 0.5 with medium and info, so the style can't be derived from "at least
    // high".
    const Case cases[] = {
        {ThreatSeverity::high, "shield.lefthalf.filled.badge.exclamationmark", Tint::red, 0.6},
        {ThreatSeverity::critical, "exclamationmark.triangle.fill", Tint::orange, 0.5},
        {ThreatSeverity::medium, "exclamationmark.triangle.fill", Tint::orange, 0.5},
        {ThreatSeverity::info, "exclamationmark.triangle.fill", Tint::orange, 0.5},
    };
    for (const Case& c : cases) {
        const GuardAlertRowStyle style = GuardRootPresenter::alertRow(sampleAlert("x", c.severity));
        EXPECT_EQ(style.symbol, c.symbol) << Tints::name(c.tint);
        EXPECT_EQ(style.tint, c.tint);
        EXPECT_EQ(style.borderOpacity, c.border);
        // The label is compared with the shared kind names, not with a literal, so the banner
        // can't drift from the wording used elsewhere.
        EXPECT_EQ(style.severityLabel, GuardKindNames::of(c.severity));
    }
    // The two false arguments give an alert with neither a path to show nor a quarantine action.
    // The row must then leave both out and not show a placeholder.
    const GuardAlertRowStyle bare =
        GuardRootPresenter::alertRow(sampleAlert("x", ThreatSeverity::low, false, false));
    EXPECT_TRUE(bare.path.isEmpty());
    EXPECT_FALSE(bare.showsQuarantine);
    // A space in a file name reaches the screen as it is, without quoting or escaping.
    EXPECT_EQ(GuardRootPresenter::alertRow(sampleAlert("a b")).path, "/home/user/Downloads/a b");
}

// Before any scan nothing has been examined: the hero gives no verdict, while threats already
// counted (a cancelled scan's) still show.
TEST_F(GuardRootAndOverviewPresenterTest, TheHeroFollowsTheThreatCountAndGivesNoVerdictBeforeAnyScan)
{
    // hasScanned matters only at zero threats, where it chooses between "No scan yet" and "System
    // Protected". With 2 threats and no scan the hero is the same red one as after a scan, with
    // the number put into both the subtitle and the button text.
    const struct
    {
        qint64 threats;
        bool hasScanned;
        GuardHero hero;
    } cases[] = {
        {0, false, {Tint::secondary, "shield.lefthalf.filled", "No scan yet",
                    "Run a scan to learn whether the system is protected", "", false}},
        {0, true, {Tint::green, "shield.checkered", "System Protected",
                   "Comprehensive Linux security, persistence and threat shield", "", false}},
        {1, true, {Tint::red, "exclamationmark.shield.fill", "Attention Required", "1 threats detected",
                   "View ( 1 )", true}},
        {2, false, {Tint::red, "exclamationmark.shield.fill", "Attention Required", "2 threats detected",
                    "View ( 2 )", true}},
    };
    for (const auto& c : cases) {
        // The cases have no name, so the trace prints both inputs to tell which one failed.
        SCOPED_TRACE(testing::Message() << c.threats << " scanned " << c.hasScanned);
        EXPECT_EQ(GuardDashboardPresenter::hero(c.threats, c.hasScanned), c.hero);
    }
    const InLanguage polish(AppLanguage::polish);
    EXPECT_EQ(GuardDashboardPresenter::hero(0, false).title, "Jeszcze nie skanowano");
}

TEST_F(GuardRootAndOverviewPresenterTest, SeverityBandsCountActiveFindingsWithInfoAndLowAsOne)
{
    // Two findings that are not active, for different reasons: one is ignored, the other already
    // quarantined. Both are severe, so counting them by mistake would show up in the top bands.
    GuardFinding ignored = sampleFinding("i", ThreatSeverity::critical);
    ignored.isIgnored = true;
    GuardFinding vaulted = sampleFinding("q", ThreatSeverity::high);
    vaulted.isQuarantined = true;
    struct Case
    {
        const char* name;
        std::optional<ScanSession> session;
        bool shows;
        QList<GuardCountBadge> badges;
    };
    // The row and its badges follow different rules. The row shows as soon as the session holds a
    // finding of whatever state, while badges count active ones, so a session with only ignored
    // and quarantined findings gives a visible row without badges. In "every band" info and low
    // add up to 2 under "Low", and the ignored critical leaves "Critical" at 1. Bands with no
    // finding are left out, and the order runs from the worst down, whatever the input order.
    const Case cases[] = {
        {"no session", std::nullopt, false, {}},
        {"no findings", sampleSession({}), false, {}},
        {"all ignored or quarantined", sampleSession({ignored, vaulted}), true, {}},
        {"info alone",
         sampleSession({sampleFinding("a", ThreatSeverity::info)}),
         true,
         {{1, "Low", Tint::accent}}},
        {"every band",
         sampleSession({sampleFinding("a", ThreatSeverity::info), sampleFinding("b", ThreatSeverity::low),
                        sampleFinding("c", ThreatSeverity::medium),
                        sampleFinding("d", ThreatSeverity::critical),
                        sampleFinding("e", ThreatSeverity::high), ignored}),
         true,
         {{1, "Critical", Tint::red},
          {1, "High", Tint::orange},
          {1, "Medium", Tint::yellow},
          {2, "Low", Tint::accent}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GuardDashboardPresenter::showsCategoryRow(c.session), c.shows) << c.name;
        EXPECT_EQ(GuardDashboardPresenter::severityBadges(c.session), c.badges) << c.name;
    }
}

TEST_F(GuardRootAndOverviewPresenterTest, TheIntegrityScoreColourHasThreeBands)
{
    // Each limit is tested from both sides: 80 is still green and 79 orange, 60 is still orange
    // and 59 red, so the lower bound belongs to the better band.
    const std::pair<int, Tint> cases[] = {{100, Tint::green}, {80, Tint::green}, {79, Tint::orange},
                                          {60, Tint::orange}, {59, Tint::red},   {0, Tint::red}};
    for (const auto& [score, tint] : cases)
        EXPECT_EQ(GuardDashboardPresenter::integrityScoreTint(score), tint) << score;

    SystemIntegrityReport report;
    // Only this status is switched on; the others keep their defaults, which is why the first row
    // below reads as enabled and the last as disabled.
    report.sipStatus.isEnabled = true;
    report.overallScore = 35;
    // The report carries its grade as Polish text. The presenter translates it for display, so the
    // same report reads "Elevated risk" in English and unchanged in Polish.
    report.securityGrade = QStringLiteral("Podwyższone ryzyko");
    EXPECT_EQ(GuardDashboardPresenter::integrityScoreText(report), "35/100 • Elevated risk");
    {
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(GuardDashboardPresenter::integrityScoreText(report), "35/100 • Podwyższone ryzyko");
    }
    const QList<GuardIntegrityRow> rows = GuardDashboardPresenter::integrityRows(report);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].detail, "Active (System locked against modification)");
    EXPECT_EQ(rows[0].pillText, "Enabled");
    EXPECT_EQ(rows[0].tint, Tint::green);
    EXPECT_EQ(rows[4].title, "Firewall Stealth Mode");
    EXPECT_EQ(rows[4].detail, "Disabled");
    EXPECT_EQ(rows[4].symbol, "exclamationmark.triangle.fill");
    EXPECT_EQ(rows[4].pillText, "Disabled");

    // Read from this system: its facility in brackets. Not readable: no verdict, no pill.
    report.sipStatus.isAvailable = false;
    report.gatekeeperStatus.isAvailable = false;
    report.stealthModeStatus.isAvailable = false;
    report.fileVaultStatus.isAvailable = false;
    report.firewallStatus.evidence = QStringLiteral("nftables");
    report.overallScore = 0;
    // Four statuses were made unavailable and the firewall was not, hence the 4 at the end. The
    // grade stays as stored though the score is now 0: it is taken from the report, not worked out
    // from the number.
    EXPECT_EQ(GuardDashboardPresenter::integrityScoreText(report),
              "0/100 • Elevated risk • not available on this system: 4");
    {
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(GuardDashboardPresenter::integrityScoreText(report),
                  "0/100 • Podwyższone ryzyko • niedostępne w tym systemie: 4");
    }
    // sipStatus.isEnabled is still true from above, yet the first row must report isEnabled as
    // false: availability is looked at first and overrides the flag.
    const QList<GuardIntegrityRow> linux = GuardDashboardPresenter::integrityRows(report);
    EXPECT_EQ(linux[0].detail, "not available on this system");
    EXPECT_EQ(linux[0].pillText, "");
    EXPECT_EQ(linux[0].symbol, "minus.circle.fill");
    EXPECT_EQ(linux[0].tint, Tint::secondary);
    EXPECT_FALSE(linux[0].isEnabled);
    EXPECT_EQ(linux[3].detail, "Disabled (nftables)");
    EXPECT_EQ(linux[3].pillText, "Disabled");
    // The brackets with the evidence stay when the state flips; only the word before them goes
    // from "Disabled" to "Active".
    report.firewallStatus.isEnabled = true;
    EXPECT_EQ(GuardDashboardPresenter::integrityRows(report)[3].detail, "Active (nftables)");
    // The stealth mode read from the kernel's ping switch names it, not the Mac's words.
    report.stealthModeStatus.isAvailable = true;
    report.stealthModeStatus.isEnabled = true;
    report.stealthModeStatus.evidence = QStringLiteral("net.ipv4.icmp_echo_ignore_all");
    EXPECT_EQ(GuardDashboardPresenter::integrityRows(report)[4].detail, "Enabled (net.ipv4.icmp_echo_ignore_all)");
    EXPECT_EQ(GuardDashboardPresenter::integrityRows(report)[4].pillText, "Enabled");
}

TEST_F(GuardRootAndOverviewPresenterTest, ThreeShieldsHaveOperationsAndFourOnlyFlipTheirFlag)
{
    GuardShieldStatus status;
    // One flag is enough to show that each row reads its own: only the row at index 5 may be
    // active.
    status.isUSBSentryActive = true;
    const QList<GuardShieldRow> rows = GuardDashboardPresenter::shieldRows(status);
    using Action = GuardShieldRow::Action;
    // The table is in display order, and the loop matches it to the rows by index. Moving a shield
    // on the screen means moving it here too.
    const std::pair<const char*, Action> expected[] = {
        {"isPersistenceSentinelActive", Action::persistenceSentinel},
        {"isDownloadsWatcherActive", Action::flagOnly},
        {"isPrivacySentinelActive", Action::privacySentinel},
        {"isNetworkMonitorActive", Action::networkMonitor},
        {"isRansomwareSentinelActive", Action::flagOnly},
        {"isUSBSentryActive", Action::flagOnly},
        {"isQuarantineAuditorActive", Action::flagOnly},
    };
    ASSERT_EQ(rows.size(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(rows[i].flag, expected[i].first);
        EXPECT_EQ(rows[i].action, expected[i].second) << expected[i].first;
        EXPECT_EQ(rows[i].isActive, i == 5) << expected[i].first;
    }
    EXPECT_EQ(rows[0].title, "Persistence Sentinel (systemd)");
    EXPECT_EQ(rows[1].title, "Downloads & App Watcher");

    // A ransomware watch past the watch limit says so while its shield is on, and only then.
    const QString usual = rows[4].subtitle;
    EXPECT_EQ(GuardDashboardPresenter::shieldRows(status, true)[4].subtitle, usual);
    status.isRansomwareSentinelActive = true;
    EXPECT_EQ(GuardDashboardPresenter::shieldRows(status, false)[4].subtitle, usual);
    EXPECT_EQ(GuardDashboardPresenter::shieldRows(status, true)[4].subtitle,
              "Watches only part of your folders: the system's limit of watched folders was reached");

    const GuardClamAVRow found =
        GuardDashboardPresenter::clamAVRow(QStringLiteral("/var/run/clamav/clamd.sock"), true);
    EXPECT_TRUE(found.isFound);
    EXPECT_EQ(found.subtitle, "Unix socket active: /var/run/clamav/clamd.sock");
    // A socket file left by a daemon that does not answer is no connection.
    const GuardClamAVRow silent =
        GuardDashboardPresenter::clamAVRow(QStringLiteral("/var/run/clamav/clamd.sock"), false);
    EXPECT_FALSE(silent.isFound);
    EXPECT_EQ(silent.subtitle, "clamd daemon not detected (optional)");
    // No path but a positive second argument: still not found. A connection needs the socket path
    // and an answering daemon together.
    const GuardClamAVRow missing = GuardDashboardPresenter::clamAVRow(std::nullopt, true);
    EXPECT_FALSE(missing.isFound);
    EXPECT_EQ(missing.subtitle, "clamd daemon not detected (optional)");
    EXPECT_EQ(missing.title, "Local ClamAV Daemon IPC");
}

TEST_F(GuardRootAndOverviewPresenterTest, TheOverviewShowsThreeAlertsAndCountsTheRest)
{
    QList<RealTimeSecurityAlert> alerts;
    for (int i = 0; i < 4; ++i)
        alerts.append(sampleAlert(QString::number(i)));
    // Three alerts fill the list exactly, so there is no rest to announce and moreText stays
    // empty.
    const GuardDashboardAlerts three = GuardDashboardPresenter::alerts(alerts.mid(0, 3));
    EXPECT_EQ(three.header, "Real-Time Alerts (3)");
    EXPECT_EQ(three.shown.size(), 3);
    EXPECT_TRUE(three.moreText.isEmpty());
    // With four alerts the first three are shown in the given order, and the text counts the
    // remainder: 4 - 3 = 1.
    const GuardDashboardAlerts four = GuardDashboardPresenter::alerts(alerts);
    EXPECT_EQ(four.shown, alerts.mid(0, 3));
    EXPECT_EQ(four.moreText, "+ 1 more alert(s) — click to view");
}

} // namespace
} // namespace zelvix::test
