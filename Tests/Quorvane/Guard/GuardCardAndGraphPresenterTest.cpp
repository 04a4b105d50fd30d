/*
 * Checks how a finding is turned into what the user sees: the rows, signature line and matched
 * strings of its card, and the chain of nodes in its threat graph. Most tests start from a sample
 * finding, change the evidence that matters and compare the presenter's output. The interface
 * language chooses the words, while a locale passed separately formats the date, so English labels
 * stand beside a Polish date here. Several tests follow one piece of evidence through both
 * presenters, because card and graph have to agree.
 */
#include "DateFormat.h"
#include "GuardJson.h"
#include "GuardScreenSamples.h"
#include "InLanguage.h"
#include "TestEnvironment.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "guard/GuardFindingCardPresenter.h"
#include "guard/GuardThreatGraphPresenter.h"

#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

// Reduces rows to their labels, so a test can check which rows appear and in what order without
// listing their values.
QStringList labelsOf(const QList<GuardDetailRow>& rows)
{
    QStringList labels;
    for (const GuardDetailRow& row : rows)
        labels.append(row.label);
    return labels;
}

// Used for formatting alone. It does not select the interface language, which InLanguage does.
const QLocale polish(QStringLiteral("pl_PL"));

TEST(GuardFindingCardPresenterTest, DetailRowsShowWhatTheEvidenceHolds)
{
    GuardFinding finding = sampleFinding("a");
    // The rows left when the optional evidence is missing: the MD5, the rule, the signer and the
    // team.
    const QStringList always{"SHA-256", "Size", "Engine", "Detected"};
    EXPECT_EQ(labelsOf(GuardFindingCardPresenter::detailRows(finding, polish)), always);

    finding.evidence.md5 = QString();
    EXPECT_EQ(labelsOf(GuardFindingCardPresenter::detailRows(finding, polish)), always)
        << "an empty MD5 is hidden";

    finding.evidence.md5 = QStringLiteral("0cc175b9c0f1b6a831c399e269772661");
    // Set but empty, which is not the same as unset: the rule row appears with an empty value,
    // whereas an empty MD5 hides its row.
    finding.evidence.matchedRuleName = QString();
    finding.evidence.codeSigning.signerName = QStringLiteral("Developer ID Application: X");
    finding.evidence.codeSigning.teamID = QStringLiteral("ABCDE12345");
    finding.evidence.fileSize = 1'500'000;
    const QList<GuardDetailRow> rows = GuardFindingCardPresenter::detailRows(finding, polish);
    EXPECT_EQ(labelsOf(rows),
              QStringList({"SHA-256", "MD5", "Size", "Engine", "Rule", "Signed by", "Team ID", "Detected"}));
    EXPECT_EQ(rows[0], (GuardDetailRow{"number", "SHA-256", finding.evidence.sha256, true, true}));
    EXPECT_EQ(rows[1], (GuardDetailRow{"number.circle", "MD5", *finding.evidence.md5, true, true}));
    // 1,500,000 bytes in decimal units; the size has a decimal point even though the locale is
    // Polish.
    EXPECT_EQ(rows[2].value, "1.5 MB");
    EXPECT_FALSE(rows[2].copyable);
    EXPECT_EQ(rows[4].value, "") << "an empty rule is shown empty";
    EXPECT_EQ(rows[7].value, platform::DateFormat::mediumDateMediumTime(finding.detectedAt, polish));
    // The line above ties the row to the shared formatter, and this one fixes the text itself, so
    // a change inside the formatter is noticed too.
    EXPECT_EQ(rows[7].value, "5 sty 2025, 15:04:59");
}

TEST(GuardFindingCardPresenterTest, ADigestThatIsMissingOffersNoCopy)
{
    struct Case
    {
        const char* sha256;
        const char* shown;
        bool copy;
    };
    // An empty digest is replaced by a dash, which is not worth copying. "N/A" is not treated as
    // missing: it is shown and can be copied.
    const Case cases[] = {{"", "—", false}, {"N/A", "N/A", true}, {"abc", "abc", true}};
    for (const Case& c : cases) {
        GuardFinding finding = sampleFinding("a");
        finding.evidence.sha256 = QString::fromUtf8(c.sha256);
        const GuardDetailRow row = GuardFindingCardPresenter::detailRows(finding, polish).first();
        EXPECT_EQ(row.value, QString::fromUtf8(c.shown)) << c.sha256;
        EXPECT_EQ(row.showsCopy, c.copy) << c.sha256;
    }
}

TEST(GuardFindingCardPresenterTest, TheCardShowsFiveMatchedStringsTheVerdictAndIzolujWhereItMoves)
{
    GuardFinding finding = sampleFinding("<b>x</b>", ThreatSeverity::medium);
    // Seven strings against a limit of five: s6 and s7 must not appear on the open card.
    for (int i = 1; i <= 7; ++i)
        finding.evidence.matched.append(GuardSentence::plain(QStringLiteral("s%1").arg(i)));
    // A closed card carries neither detail rows nor matched strings; opening it means building the
    // card again with true.
    const GuardFindingCard closed = GuardFindingCardPresenter::card(finding, false, polish);
    EXPECT_TRUE(closed.detailRows.isEmpty());
    EXPECT_TRUE(closed.matchedStrings.isEmpty());
    EXPECT_EQ(closed.detailsToggleText, "Details");
    EXPECT_EQ(closed.detailsToggleSymbol, "info.circle");
    EXPECT_EQ(closed.severityTint, Tint::yellow);
    EXPECT_EQ(closed.severityLabel, "Medium");
    EXPECT_TRUE(closed.showsQuarantine);
    // The angle brackets come through unchanged: the presenter hands out plain text and does not
    // escape it.
    EXPECT_EQ(closed.targetPath, "/home/user/Library/LaunchAgents/<b>x</b>.plist");

    const GuardFindingCard open = GuardFindingCardPresenter::card(finding, true, polish);
    EXPECT_EQ(open.matchedStrings, QStringList({"s1", "s2", "s3", "s4", "s5"}));
    // A string matched in a file is shown as it is, even where it reads like one of the kit's
    // sentences; the kit's own sentence is worded.
    const QString lookalike = GuardPhrases::text(GuardPhraseKind::reasonPersistenceOrphaned);
    // The same words in two forms: plain() marks text found in a file, of() marks a sentence of
    // the kit. The form decides whether the text is translated, not the words.
    finding.evidence.matched = {GuardSentence::plain(lookalike),
                                GuardSentence::of(GuardPhraseKind::reasonPersistenceOrphaned)};
    const GuardFindingCard mixed = GuardFindingCardPresenter::card(finding, true, polish);
    ASSERT_EQ(mixed.matchedStrings.size(), 2);
    EXPECT_EQ(mixed.matchedStrings[0], lookalike);
    EXPECT_EQ(mixed.matchedStrings[1],
              GuardKitTexts::worded(GuardSentence::of(GuardPhraseKind::reasonPersistenceOrphaned)));
    // Guards the check itself: if the translated sentence equalled the stored one, the two lines
    // above could not tell whether anything had been worded.
    EXPECT_NE(mixed.matchedStrings[1], lookalike);
    EXPECT_EQ(open.detailsToggleText, "Collapse");
    EXPECT_EQ(open.detailsToggleSymbol, "chevron.up");

    // The button follows this flag: the same finding offered it before.
    finding.isQuarantinable = false;
    EXPECT_FALSE(GuardFindingCardPresenter::card(finding, false, polish).showsQuarantine);

    EXPECT_EQ(
        GuardFindingCardPresenter::signature(CodeSignStatus::developerIDUnnotarized),
        (GuardSignatureLabel{"Developer ID (Not notarized)", "exclamationmark.triangle.fill", Tint::orange}));
    EXPECT_EQ(GuardFindingCardPresenter::signature(CodeSignStatus::developerIDNotarized),
              (GuardSignatureLabel{"Developer ID (Notarized)", "checkmark.seal.fill", Tint::green}));
}

// A cron table is text: where a program's card shows its signature, the cron card shows the rule
// that fired; a program's card keeps its verdict. What the target is decides, not its category.
TEST(GuardFindingCardPresenterTest, ACronCardShowsTheRuleThatFiredInsteadOfASignature)
{
    GuardFinding finding = sampleFinding("job", ThreatSeverity::high);
    finding.category = FindingCategory::cronJob;
    finding.subject = FindingSubject::entryFile;
    // Two reasons, but the first one is shown, with its argument put into the sentence after the
    // colon.
    finding.evidence.matched = {
        GuardSentence::of(GuardPhraseKind::reasonCronInterpreter, {QStringLiteral("@reboot curl x")}),
        GuardSentence::of(GuardPhraseKind::reasonPersistenceDownloadAndRun)};
    EXPECT_EQ(GuardFindingCardPresenter::card(finding, false, polish).signature,
              (GuardSignatureLabel{"The cron job runs an interpreter or downloads data from the network: @reboot curl x",
                                   "exclamationmark.triangle.fill", Tint::orange}));
    finding.category = FindingCategory::userLaunchAgent;
    finding.subject = FindingSubject::program;
    // The reasons are still in the evidence, yet a program's card shows its signature verdict.
    EXPECT_EQ(GuardFindingCardPresenter::card(finding, false, polish).signature.text, "No digital signature");
}

// A finding stored before its evidence kept kinds: the kit's sentences among its matched strings
// are worded in the interface language (in Polish exactly as stored), a string matched in a file
// is shown as it is, and a cron card's first entry stands where the signature would and names the
// rule.
TEST(GuardFindingCardPresenterTest, AStoredFindingsEvidenceShowsInEitherLanguage)
{
    QFile stored(fixturePath(QStringLiteral("GuardModels/GuardFinding-evidence-earlier.json")));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    GuardFinding finding = GuardJson::decode<GuardFinding>(stored.readAll());
    // The stored finding is turned into a cron entry, so that its first reason also has to appear
    // in place of the signature.
    finding.category = FindingCategory::cronJob;
    finding.subject = FindingSubject::entryFile;
    // The first two strings are sentences of the kit and change with the language; the third came
    // from a file and is the same in both cases.
    const struct
    {
        AppLanguage language;
        QStringList matched;
    } cases[] = {
        {AppLanguage::polish,
         {QStringLiteral("Plik wykonywalny uruchamiany z tymczasowego katalogu systemowego (/tmp/.x/run)."),
          QStringLiteral("Osierocony wpis persystencji: wskazany plik binarny nie istnieje na dysku."),
          QStringLiteral("curl -fsSL")}},
        {AppLanguage::english,
         {QStringLiteral("Executable started from a temporary system folder (/tmp/.x/run)."),
          QStringLiteral("Orphaned persistence entry: the program it names does not exist on disk."),
          QStringLiteral("curl -fsSL")}},
    };
    // The finding is decoded once and shown in both languages, so the translation has to happen
    // when it is presented and must not depend on how it was loaded.
    for (const auto& c : cases) {
        const InLanguage language(c.language);
        const GuardFindingCard card = GuardFindingCardPresenter::card(finding, true, polish);
        EXPECT_EQ(card.matchedStrings, c.matched);
        EXPECT_EQ(card.signature.text, c.matched.first());
        // The heuristic's rule is named by its first reason, worded as that reason is.
        const QList<GuardDetailRow> rows = GuardFindingCardPresenter::detailRows(finding, polish);
        // Found by its icon, because the label changes with the interface language.
        const auto rule = std::find_if(rows.begin(), rows.end(), [](const GuardDetailRow& row) {
            return row.icon == QLatin1String("doc.text.magnifyingglass");
        });
        // Stops the test before a missing row would be read through the end iterator.
        ASSERT_NE(rule, rows.end());
        EXPECT_EQ(rule->value, c.matched.first());
        // The heuristic node closes the chain, and without a rule name of its own it shows the
        // same first reason as the card.
        EXPECT_EQ(GuardThreatGraphPresenter::nodes(finding).constLast().details, c.matched.first());
    }
}

// The validator's name for an ad-hoc signature is the system's own words, shown in the interface
// language on the card and in the graph; a certificate's name stays as it is.
TEST(GuardFindingCardPresenterTest, AnAdHocSignerIsNamedInTheInterfaceLanguage)
{
    // In the third case the certificate's name merely contains the word "Ad-hoc" and has to stay
    // untouched, so a search for that word inside the name would be wrong.
    const struct
    {
        AppLanguage language;
        QString stored;
        QString shown;
    } cases[] = {
        {AppLanguage::english, CodeSigningReport::adHocSignerName(), "Ad-hoc (local signature without a CA)"},
        {AppLanguage::polish, CodeSigningReport::adHocSignerName(), "Ad-hoc (Lokalny podpis bez CA)"},
        {AppLanguage::english, "Developer ID Application: Ad-hoc Sp. z o.o.", "Developer ID Application: Ad-hoc Sp. z o.o."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        const InLanguage language(c.language);
        GuardFinding finding = sampleFinding("signed");
        finding.evidence.codeSigning.status = CodeSignStatus::adHoc;
        finding.evidence.codeSigning.signerName = c.stored;
        const QList<GuardDetailRow> rows = GuardFindingCardPresenter::detailRows(finding, polish);
        const auto signer = std::find_if(rows.begin(), rows.end(), [](const GuardDetailRow& row) {
            return row.icon == QLatin1String("person.badge.shield.checkmark.fill");
        });
        ASSERT_NE(signer, rows.end());
        EXPECT_EQ(signer->value, c.shown);
        const QList<GuardGraphNode> nodes = GuardThreatGraphPresenter::nodes(finding);
        // Counted from the end: the signature node stands just before the last one, whether or not
        // the chain has a payload node.
        EXPECT_EQ(nodes.at(nodes.size() - 2).details, c.shown);
    }
}

TEST(GuardThreatGraphPresenterTest, TheChainHasAPayloadOnlyWithAnExecutable)
{
    GuardFinding finding = sampleFinding("agent");
    finding.category = FindingCategory::userLaunchAgent;
    finding.evidence.sha256 = QStringLiteral("N/A");
    const QList<GuardGraphNode> three = GuardThreatGraphPresenter::nodes(finding);
    // Without an executable the payload node is left out, but the numbers in the titles stay
    // fixed, so the chain reads 1, 3, 4.
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0], (GuardGraphNode{"1. Persistence Vector (Configuration)", "agent.plist",
                                        "/home/user/Library/LaunchAgents/agent.plist", "doc.text.fill",
                                        GuardKindNames::of(FindingCategory::userLaunchAgent), Tint::accent}));
    // An unsigned target without a signer.
    EXPECT_EQ(three[1],
              (GuardGraphNode{"3. Digital Signature Verification", "No digital signature",
                              "No registered certificate", "xmark.seal.fill", "No Team ID", Tint::red}));
    // With neither a rule name nor a matched reason the details fall back to a general sentence.
    // The badge adds its dots even to a digest shorter than the cut, hence "N/A...".
    EXPECT_EQ(three[2], (GuardGraphNode{"4. Heuristic Analysis & Signatures", "PersistenceScanner",
                                        "Heuristic detection of unusual parameters",
                                        "magnifyingglass.circle.fill", "SHA256: N/A...", Tint::red}));

    // Setting the executable is what adds the second node, named after the file and showing its
    // full path.
    finding.executableURL = QUrl::fromLocalFile(QStringLiteral("/opt/tool/bin/agentd"));
    finding.evidence.codeSigning.status = CodeSignStatus::appleSystem;
    finding.evidence.matchedRuleName = QStringLiteral("ORPHANED_AGENT");
    finding.evidence.sha256 = QStringLiteral("9f86d081884c7d659a2feaa0c55ad015");
    QList<GuardGraphNode> four = GuardThreatGraphPresenter::nodes(finding);
    ASSERT_EQ(four.size(), 4);
    EXPECT_EQ(four[1], (GuardGraphNode{"2. Executable File (Payload)", "agentd", "/opt/tool/bin/agentd",
                                       "terminal.fill", "No data", Tint::orange}))
        << "a size of 0 is no data";
    // "Apple Inc." comes from the status, as no signer name was set on this finding.
    EXPECT_EQ(four[2], (GuardGraphNode{"3. Digital Signature Verification", "Apple System (Trusted)",
                                       "Apple Inc.", "checkmark.seal.fill", "No Team ID", Tint::green}));
    EXPECT_EQ(four[3].details, "ORPHANED_AGENT");
    // The first eight characters of the digest, 9f86d081, followed by dots.
    EXPECT_EQ(four[3].badge, "SHA256: 9f86d081...");

    // A known size replaces "No data" in the payload node's badge.
    finding.evidence.fileSize = 2048;
    EXPECT_EQ(GuardThreatGraphPresenter::nodes(finding)[1].badge, "2 KB");
}

} // namespace
} // namespace zelvix::test
