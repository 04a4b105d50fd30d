// What the system group's sections show, by tables over the records the controller publishes.

#include "guard/ConfigurationProfilesPresenter.h"
#include "guard/DylibAuditPresenter.h"
#include "InLanguage.h"
#include "PrivacyHubSystemRecordBuilders.h"
#include "guard/QuarantineGatekeeperPresenter.h"
#include "guard/RansomwarePresenter.h"
#include "guard/SudoersPresenter.h"
#include "guard/SystemExtensionsPresenter.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Checks the presenters that turn audit records into what a section displays: titles, summaries,
// icons, tints, lines and the choice between a clean card and rows. They are called as static
// functions on records from the shared builders, without a controller or a QML scene. Most tests
// run a table of cases and name the current one with SCOPED_TRACE, so a failure points at its row.
// An empty optional means that no report has arrived, which is kept apart from a report that found
// nothing. Some labels are read under a Polish language guard and the rest in English, so the
// place where the guard is created decides which text a check has to expect.
const QString kCleanDylib =
    QString::fromUtf8("No DYLD_INSERT injections or unauthorized proxy libraries detected.");

} // namespace

TEST(DylibAuditPresenterTest, TitleStripAndEmptyCardFollowTheResultAndTheAudit)
{
    // Result and loading vary separately, because the section can hold an old result while a new
    // audit runs. The last row covers that mix: the summary and five cards remain although loading
    // is true.
    struct Case
    {
        const char* what;
        std::optional<DylibAuditResult> result;
        bool loading;
        const char* title;
        std::optional<DylibAuditSummary> summary;
        qsizetype cards;
        // Filled in even when there are cards. It follows the loading flag alone: the rescanning
        // case has five cards and still expects the progress text, so whether the text is visible
        // has to be decided elsewhere.
        QString emptyText;
    };
    // Three of the five are suspicious (a, c and d), so the title must say 5 while the verdict
    // says 3.
    const QList<DylibAuditItem> five{dylib("a", true), dylib("b", false), dylib("c", true), dylib("d", true),
                                     dylib("e", false)};
    const Case cases[] = {
        {"before any result, while it runs", std::nullopt, true, "Dylib & DYLD Injection Audit (0)",
         std::nullopt, 0, QString::fromUtf8("Analyzing process memory and DYLD variables...")},
        {"350 examined, nothing found", dylibResult({}, 350), false, "Dylib & DYLD Injection Audit (0)",
         DylibAuditSummary{"Libraries examined in processes: 350", "Clean system", Tint::green}, 0,
         kCleanDylib},
        {"five items, three suspicious, rescanning", dylibResult(five, 1200), true,
         "Dylib & DYLD Injection Audit (5)",
         DylibAuditSummary{"Libraries examined in processes: 1200", "Detected 3 anomalies", Tint::red}, 5,
         QString::fromUtf8("Analyzing process memory and DYLD variables...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DylibAuditSectionContent content = DylibAuditPresenter::content(c.result, c.loading);
        EXPECT_EQ(content.title, QString::fromUtf8(c.title));
        EXPECT_EQ(content.isLoading, c.loading);
        // Compares whole optionals, so a summary that appears before any result fails just as a
        // wrong text or tint does.
        EXPECT_EQ(content.summary, c.summary);
        EXPECT_EQ(content.cards.size(), c.cards);
        EXPECT_EQ(content.emptyText, c.emptyText);
    }
    // The cards keep the auditor's order; one noun form for every count.
    const DylibAuditSectionContent five_ = DylibAuditPresenter::content(dylibResult(five, 9), false);
    QStringList names;
    for (const DylibAuditCard& card : five_.cards)
        names.append(card.name);
    EXPECT_EQ(names, (QStringList{"a", "b", "c", "d", "e"}));
    // With exactly one suspicious item the verdict uses the singular, "1 anomaly", against "3
    // anomalies" in the table above.
    EXPECT_EQ(DylibAuditPresenter::content(dylibResult({dylib("a", true)}, 1), false).summary->verdictText,
              QString::fromUtf8("Detected 1 anomaly"));
}

TEST(DylibAuditPresenterTest, CardsColourBySeveritySuspicionAndSignature)
{
    // Four tints are listed separately because they follow different inputs. The icon uses the
    // severity once an item is suspicious: critical is red, high is orange. The category and
    // details turn red for both suspicious rows, and the signature tint depends only on the
    // signing status.
    struct Case
    {
        const char* what;
        DylibAuditItem item;
        const char* icon;
        Tint iconTint;
        Tint categoryTint;
        std::optional<QString> details;
        Tint detailsTint;
        const char* signature;
        Tint signatureTint;
    };
    // The third row is critical but not suspicious and expects the accent tint, so severity must
    // have no effect until an item is flagged. The second leaves out signature and details, which
    // gives "No digital signature" and an empty optional, yet its details tint is still red.
    const Case cases[] = {
        {"suspicious, critical", dylib("x", true, ThreatSeverity::critical, CodeSignStatus::adHoc, "why"),
         "exclamationmark.triangle.fill", Tint::red, Tint::red, QStringLiteral("why"), Tint::red,
         "Ad-hoc signature (Local)", Tint::orange},
        {"suspicious, high", dylib("x", true, ThreatSeverity::high), "exclamationmark.triangle.fill",
         Tint::orange, Tint::red, std::nullopt, Tint::red, "No digital signature", Tint::orange},
        {"not suspicious, notarised",
         dylib("x", false, ThreatSeverity::critical, CodeSignStatus::developerIDNotarized, "note"),
         "checkmark.shield.fill", Tint::accent, Tint::accent, QStringLiteral("note"), Tint::secondary,
         "Developer ID (Notarized)", Tint::green},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DylibAuditCard card = DylibAuditPresenter::card(c.item);
        EXPECT_EQ(card.icon, QLatin1String(c.icon));
        EXPECT_EQ(card.iconTint, c.iconTint);
        // The same for all rows, so it is not a column: neither suspicion nor severity changes the
        // category's wording, only its tint.
        EXPECT_EQ(card.categoryLabel, QString::fromUtf8("Library loaded from a temporary folder"));
        EXPECT_EQ(card.categoryTint, c.categoryTint);
        EXPECT_EQ(card.details, c.details);
        EXPECT_EQ(card.detailsTint, c.detailsTint);
        EXPECT_EQ(card.signature.text, QString::fromUtf8(c.signature));
        EXPECT_EQ(card.signature.tint, c.signatureTint);
    }
}

TEST(ConfigurationProfilesPresenterTest, SummaryPillsCardsAndTheCleanCard)
{
    ConfigurationProfilesReport five;
    // A total with no suspicious entries: five installed profiles still count as a good result, so
    // the green summary and the clean card are expected.
    five.totalProfilesCount = 5;
    ConfigurationProfilesReport managed;
    managed.totalProfilesCount = 7;
    managed.isMDMEnrolled = true;
    // Two suspicious profiles out of seven. The summary line shows 7, while the status reads "2
    // anomalies" and two cards follow.
    managed.suspiciousProfiles = {profile("Proxy", QStringLiteral("Example")), profile("Dns", std::nullopt)};
    struct Case
    {
        const char* what;
        std::optional<ConfigurationProfilesReport> report;
        bool loading;
        std::optional<ConfigurationProfilesSummary> summary;
        // Either 0 or 3: without a report there are no pills, and with one all three are present
        // whether or not a risk was found, so the harmless ones are shown too.
        qsizetype pills;
        qsizetype cards;
        bool clean;
        // The text is expected even in the case where the clean card is hidden, since it depends
        // on loading and not on what was found.
        const char* cleanText;
    };
    const char* cleanText = "No malicious configuration profiles or unauthorized CA certificates.";
    const Case cases[] = {
        {"while the first audit runs", std::nullopt, true, std::nullopt, 0, 0, true,
         "Querying the system's MDM profile database..."},
        {"five profiles, none suspicious", five, false,
         ConfigurationProfilesSummary{QString::fromUtf8("Installed profiles: 5 • MDM management: None"),
                                      "No suspicious profiles", Tint::green},
         3, 0, true, cleanText},
        {"enrolled, two suspicious", managed, false,
         ConfigurationProfilesSummary{QString::fromUtf8("Installed profiles: 7 • MDM management: Active"),
                                      "2 anomalies", Tint::red},
         3, 2, false, cleanText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ConfigurationProfilesSectionContent content =
            ConfigurationProfilesPresenter::content(c.report, c.loading);
        EXPECT_EQ(content.summary, c.summary);
        EXPECT_EQ(content.pills.size(), c.pills);
        EXPECT_EQ(content.cards.size(), c.cards);
        EXPECT_EQ(content.showsCleanCard, c.clean);
        EXPECT_EQ(content.cleanText, QString::fromUtf8(c.cleanText));
    }

    // Only the forced proxy: the middle pill alone turns red, dot included.
    ConfigurationProfilesReport proxy;
    // All other fields keep their defaults, so any second pill that lights up would have to be
    // reading the wrong flag.
    proxy.hasForcedProxy = true;
    const QList<RiskIndicatorPill> pills = ConfigurationProfilesPresenter::content(proxy, false).pills;
    ASSERT_EQ(pills.size(), 3);
    // The last two values are the pill's tint and its dot's tint. They differ while the risk is
    // absent (secondary with a green dot) and are both red once it is present, so each has to be
    // compared.
    EXPECT_EQ(pills[0], (RiskIndicatorPill{"Root CA Certificates", "lock.shield", false, Tint::secondary,
                                           Tint::green}));
    EXPECT_EQ(pills[1],
              (RiskIndicatorPill{"Forced Proxy", "arrow.triangle.branch", true, Tint::red, Tint::red}));
    EXPECT_EQ(pills[2],
              (RiskIndicatorPill{QString::fromUtf8("Managed DNS"), "network.badge.shield.half.filled", false,
                                 Tint::secondary, Tint::green}));
}

TEST(ConfigurationProfilesPresenterTest, CardsNameTheOrganisationAndShowEverySeverityInRed)
{
    // The two rows take the opposite ends: an informational profile without an organisation, and a
    // critical one with an organisation whose name contains dots and spaces that must be kept as
    // they are.
    struct Case
    {
        ConfigurationProfileItem item;
        const char* identifierLine;
        const char* severity;
    };
    const Case cases[] = {
        {profile("A", std::nullopt, ThreatSeverity::info), "ID: com.example.A • Org: Unknown", "Info"},
        {profile("B", QStringLiteral("Example Sp. z o.o."), ThreatSeverity::critical, {"r1", "r2"}),
         "ID: com.example.B • Org: Example Sp. z o.o.", "Critical"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.profileName.toStdString());
        const ConfigurationProfileCard card = ConfigurationProfilesPresenter::card(c.item);
        EXPECT_EQ(card.identifierLine, QString::fromUtf8(c.identifierLine));
        // One red for both rows, while the wording does change with the severity; a colour graded
        // by severity would fail on the info row.
        EXPECT_EQ(card.severity, (SeverityBadge{QString::fromUtf8(c.severity), Tint::red}));
        // The expected list is made from the record's own reasons, so their order and number must
        // survive the conversion to display text.
        EXPECT_EQ(card.reasons, GuardSentences::polish(c.item.suspiciousReasons));
    }
}

TEST(QuarantineGatekeeperPresenterTest, TrustedAndSuspiciousFilesAndTheLinesThatShowOnlyWhenKnown)
{
    // Notarised, without reasons, and with both agent and address known, so every optional line of
    // the card is filled in.
    const QuarantineFileCard trusted = QuarantineGatekeeperPresenter::card(
        download("/home/u/Downloads/Tool.AppImage", CodeSignStatus::developerIDNotarized, {},
                 QStringLiteral("firefox-esr"), QStringLiteral("https://127.0.0.1/Tool.AppImage")));
    EXPECT_EQ(trusted.icon, QStringLiteral("shippingbox.and.arrow.backward.fill"));
    // The icon uses the neutral accent while the signature is green: a good signature colours its
    // own badge only.
    EXPECT_EQ(trusted.iconTint, Tint::accent);
    EXPECT_EQ(trusted.signature.text, QStringLiteral("Developer ID (Notarized)"));
    EXPECT_EQ(trusted.signature.tint, Tint::green);
    EXPECT_FALSE(trusted.isSuspicious);
    EXPECT_TRUE(trusted.reasonLines.isEmpty());
    EXPECT_EQ(trusted.agentText, QStringLiteral("Downloaded by: firefox-esr"));
    EXPECT_EQ(trusted.originText, QString::fromUtf8("Source: https://127.0.0.1/Tool.AppImage"));
    EXPECT_EQ(trusted.fileName, QStringLiteral("Tool.AppImage"));
    // The path is absolute, so its leading slash follows the two of the scheme and the address
    // starts with three slashes.
    EXPECT_EQ(trusted.fileUrl, QStringLiteral("file:///home/u/Downloads/Tool.AppImage"));

    // Agent and address are left out here. The reasons come back one per line, in order, each with
    // a bullet in front.
    const QuarantineFileCard suspicious = QuarantineGatekeeperPresenter::card(
        download("/home/u/Downloads/run.sh", CodeSignStatus::unsigned_, {"pierwszy", "drugi"}));
    EXPECT_EQ(suspicious.icon, QStringLiteral("exclamationmark.triangle.fill"));
    EXPECT_EQ(suspicious.iconTint, Tint::orange);
    EXPECT_EQ(suspicious.signature.text, QStringLiteral("No digital signature"));
    EXPECT_EQ(suspicious.signature.tint, Tint::orange);
    EXPECT_TRUE(suspicious.isSuspicious);
    EXPECT_EQ(suspicious.reasonLines,
              (QStringList{QString::fromUtf8("• pierwszy"), QString::fromUtf8("• drugi")}));
    // An absent value, not an empty string, is what lets the card tell an unknown agent or address
    // apart and hide the line.
    EXPECT_FALSE(suspicious.agentText.has_value());
    EXPECT_FALSE(suspicious.originText.has_value());

    EXPECT_TRUE(QuarantineGatekeeperPresenter::cards({}).isEmpty());
}

TEST(RansomwarePresenterTest, TheCleanCardCountsFilesOnlyOnceThereIsAResultAndRowsKeepTheirOrder)
{
    RansomwareAuditResult fortyTwo;
    fortyTwo.scannedFilesCount = 42;
    // Left at its defaults: a result that exists but looked at 0 files. It must still give the
    // counted sentence, unlike the case with no result at all.
    RansomwareAuditResult none;
    RansomwareAuditResult two;
    // The 900 files must not show up anywhere: once there are threats the counted sentence is
    // dropped, because it ends in "All safe."
    two.scannedFilesCount = 900;
    two.threats = {indicator("a.locky", RansomwareIndicatorType::knownExtension),
                   indicator("HOW_TO_DECRYPT.txt", RansomwareIndicatorType::ransomNote)};
    struct Case
    {
        const char* what;
        std::optional<RansomwareAuditResult> result;
        bool clean;
        std::optional<QString> scanned;
        QList<RansomwareThreatRow> rows;
    };
    const Case cases[] = {
        {"before the first audit", std::nullopt, true, std::nullopt, {}},
        {"42 files, nothing found",
         fortyTwo,
         true,
         QString::fromUtf8("Analyzed 42 file(s) in user folders. All safe."),
         {}},
        {"no file looked at",
         none,
         true,
         QString::fromUtf8("Analyzed 0 file(s) in user folders. All safe."),
         {}},
        {"two indicators",
         two,
         false,
         std::nullopt,
         {{"a.locky", "Znane rozszerzenie ransomware", QString::fromUtf8("Szczegóły a.locky")},
          {"HOW_TO_DECRYPT.txt", "Notatka z żądaniem okupu (Ransom Note)",
           QString::fromUtf8("Szczegóły HOW_TO_DECRYPT.txt")}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const RansomwareSectionContent content = RansomwarePresenter::content(c.result);
        // Checked on content built before the Polish guard exists, as the counted sentence is
        // expected in English.
        EXPECT_EQ(content.showsCleanCard, c.clean);
        EXPECT_EQ(content.scannedText, c.scanned);
        // The rows name the indicators, read in Polish.
        const InLanguage polish(AppLanguage::polish);
        // The content is built a second time, now under the guard. The texts are fixed when the
        // presenter runs, so the rows of the earlier English content would not match.
        EXPECT_EQ(RansomwarePresenter::content(c.result).rows, c.rows);
    }
}

TEST(SystemExtensionsPresenterTest, SuspicionAndSignatureColourIndependently)
{
    using K = SystemExtensionKind;
    using S = CodeSignStatus;
    // Suspicion tint and signature tint are separate columns, so a presenter that derives one from
    // the other fails on at least one row.
    struct Case
    {
        const char* what;
        SystemExtensionItem item;
        const char* icon;
        Tint suspicion;
        const char* kind;
        const char* signature;
        Tint signatureTint;
        qsizetype reasons;
    };
    // The four rows cover each pairing of the two tints: accent with green, orange with orange,
    // accent with orange, and orange with green. They also use four different kinds, of which only
    // the kernel extension has the "cpu.fill" icon.
    const Case cases[] = {
        {"an Apple kext", extensionItem("Audio.kext", K::kernelExtension, S::appleSystem, false), "cpu.fill",
         Tint::accent, "Rozszerzenie jądra (Legacy Kext)", "Apple System (Trusted)", Tint::green, 0},
        {"a suspicious ad-hoc VPN", extensionItem("vpn", K::networkExtension, S::adHoc, true, {"a", "b"}),
         "puzzlepiece.extension.fill", Tint::orange, "Rozszerzenie sieciowe (Network Extension / VPN)",
         "Ad-hoc signature (Local)", Tint::orange, 2},
        {"an unnotarised driver, not suspicious",
         extensionItem("drv", K::driverExtension, S::developerIDUnnotarized, false),
         "puzzlepiece.extension.fill", Tint::accent, "Sterownik sprzętowy (DriverKit)",
         "Developer ID (Not notarized)", Tint::orange, 0},
        {"a suspicious notarised security extension",
         extensionItem("es", K::endpointSecurity, S::developerIDNotarized, true, {"a"}),
         "puzzlepiece.extension.fill", Tint::orange, "Rozszerzenie bezpieczeństwa (Endpoint Security)",
         "Developer ID (Notarized)", Tint::green, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SystemExtensionRow row = SystemExtensionsPresenter::row(c.item);
        EXPECT_EQ(row.icon, QLatin1String(c.icon));
        EXPECT_EQ(row.suspicionTint, c.suspicion);
        {
            // The kind's name, read in Polish.
            const InLanguage polish(AppLanguage::polish);
            // The row is built again inside the guard for its kind label alone; the signature text
            // below is read from the first row and stays English.
            EXPECT_EQ(SystemExtensionsPresenter::row(c.item).kindLabel, QString::fromUtf8(c.kind));
        }
        EXPECT_EQ(row.signature.text, QString::fromUtf8(c.signature));
        EXPECT_EQ(row.signature.tint, c.signatureTint);
        // The count has to be checked as well, because the bullet loop below passes without
        // testing anything when there are no lines.
        EXPECT_EQ(row.reasonLines.size(), c.reasons);
        for (const QString& line : row.reasonLines)
            EXPECT_TRUE(line.startsWith(QString::fromUtf8("• "))) << line.toStdString();
    }
    // No report and an empty report both give no rows; neither may crash or produce a placeholder
    // row.
    EXPECT_TRUE(SystemExtensionsPresenter::rows(std::nullopt).isEmpty());
    EXPECT_TRUE(SystemExtensionsPresenter::rows(SystemExtensionsAuditReport()).isEmpty());
}

TEST(SudoersPresenterTest, TheCompliantCardNeverShowsForAReportThatIsNotCompliant)
{
    // The auditor's issue names, read in Polish.
    const InLanguage polish(AppLanguage::polish);
    // The rules are named once and reused in the table, where the expected rows are built from
    // their own issue type and details. The test therefore pins which field goes where and not the
    // wording.
    const SudoersThreatItem nopasswd = rule("Dyrektywa NOPASSWD: ALL", "bob ALL=(ALL) NOPASSWD: ALL");
    const SudoersThreatItem owner =
        rule(QString::fromUtf8("Nieprawidłowy właściciel pliku sudoers"), "UID 501");
    const PrivilegedHelperItem vpn = helper("com.example.vpn", true, {"bez podpisu", "osierocony"});
    // A helper that is not suspicious. It must neither become a row nor make the report count as
    // not compliant, which is why it is mixed into several cases.
    const PrivilegedHelperItem fine = helper("com.example.ok", false);
    const PrivilegedHelperItem other = helper("com.example.other", true, {"jeden"});
    struct Case
    {
        const char* what;
        std::optional<SudoersIntegrityReport> report;
        bool compliant;
        QList<SudoersThreatRow> rows;
    };
    // Rule issues take precedence over helpers: with both present only the rules become rows. With
    // helpers alone, the three of them give two rows, in order and with the fine one left out, and
    // the two reasons of the first are joined as "bez podpisu; osierocony".
    const Case cases[] = {
        {"before any report", std::nullopt, true, {}},
        {"compliant, with a helper that is fine", SudoersIntegrityReport{{}, {fine}}, true, {}},
        {"one rule",
         SudoersIntegrityReport{{nopasswd}, {fine}},
         false,
         {{nopasswd.issueType.polish(), nopasswd.details.polish()}}},
        {"two rules in order",
         SudoersIntegrityReport{{owner, nopasswd}, {}},
         false,
         {{owner.issueType.polish(), owner.details.polish()},
          {nopasswd.issueType.polish(), nopasswd.details.polish()}}},
        {"helpers alone",
         SudoersIntegrityReport{{}, {vpn, fine, other}},
         false,
         {{"com.example.vpn", "bez podpisu; osierocony"}, {"com.example.other", "jeden"}}},
        {"rules and helpers: the rules",
         SudoersIntegrityReport{{nopasswd}, {vpn}},
         false,
         {{nopasswd.issueType.polish(), nopasswd.details.polish()}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SudoersSectionContent content = SudoersPresenter::content(c.report);
        // Checked together with the rows: in each case the card is shown exactly when there are no
        // rows, so a report with only helper problems cannot pass as compliant.
        EXPECT_EQ(content.showsCompliantCard, c.compliant);
        EXPECT_EQ(content.rows, c.rows);
    }
}
