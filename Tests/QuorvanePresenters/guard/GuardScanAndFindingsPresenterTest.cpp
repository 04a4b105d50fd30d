/*
 * Checks how scan results become what the scan and findings screens show. Most tests pass
 * sessions, progress or baseline reports to static functions of GuardScanPresenter and
 * GuardFindingsPresenter and compare the values returned; one checks the severity filter's mapping
 * both ways. The final test instead keeps a list model and a hub state alive and watches their
 * signals while the language changes. There is no fixture to reset the language here: a test that
 * changes it has to put it back, and the English literals hold only while English is current.
 */
#include "GuardFindingsListModel.h"
#include "guard/GuardFindingsPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "GuardPrivacyNetworkState.h"
#include "guard/GuardScanPresenter.h"
#include "guard/GuardSeverityFilter.h"
#include "GuardScreenSamples.h"
#include "InLanguage.h"
#include "ScanPhase.h"
#include "preferences/Settings.h"

#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zelvix::test {
namespace {

// The id is built from the name alone, so two entries of the same name share it whatever their
// category. The expected rows below rely on this when they call entry() again just to get the id.
PersistenceScanItem entry(const QString& name, FindingCategory category = FindingCategory::userLaunchAgent)
{
    PersistenceScanItem item;
    item.id = QStringLiteral("/Library/LaunchAgents/") + name + ".plist";
    item.name = GuardSentence::plain(name);
    item.category = category;
    return item;
}

// Reads the Polish side of each title directly, so the result does not depend on the current
// language. The sample titles are plain markers such as "a", and the list order is kept.
QStringList titlesOf(const QList<GuardFinding>& findings)
{
    QStringList titles;
    for (const GuardFinding& finding : findings)
        titles.append(finding.title.polish());
    return titles;
}

TEST(GuardScanPresenterTest, TheArcHasAFloorAndThePercentageTruncates)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double fraction;
        double arcEnd;
        const char* percent;
    };
    // The floor of 0.05 applies to the arc only: 0.03 draws 0.05 but still reads "3%". Truncating
    // keeps 0.999 at "99%", so "100%" appears only when the work is complete. NaN and infinity
    // count as 0, since neither can be drawn or turned into a whole number.
    const Case cases[] = {
        {0.0, 0.05, "0%"},     {0.03, 0.05, "3%"}, {0.05, 0.05, "5%"}, {0.5, 0.5, "50%"},
        {0.999, 0.999, "99%"}, {1.0, 1.0, "100%"}, {nan, 0.05, "0%"},  {inf, 0.05, "0%"},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(GuardScanPresenter::arcEnd(c.fraction), c.arcEnd) << c.fraction;
        EXPECT_EQ(GuardScanPresenter::percentText(c.fraction), c.percent) << c.fraction;
    }
}

TEST(GuardScanPresenterTest, TheDurationHasOneDecimalWithAFullStopWhateverTheLocale)
{
    // A default-constructed QLocale copies the current default. It is kept to be put back at the
    // end, because setDefault() acts on the whole process.
    const QLocale before;
    // Polish writes a decimal comma, so formatting through the default locale would give "7,1s"
    // and fail the next check.
    QLocale::setDefault(QLocale(QStringLiteral("pl_PL")));
    // Durations are rounded, unlike the percentage: 7.08 becomes 7.1, where truncating would give
    // 7.0.
    EXPECT_EQ(GuardScanPresenter::durationText(7.08), "7.1s");
    EXPECT_EQ(GuardScanPresenter::durationText(0), "0.0s");
    QLocale::setDefault(before);
}

TEST(GuardScanPresenterTest, TheScanCentreIsReadyScanningOrFinished)
{
    // Set directly and put back by the last line of the test. The checks between are EXPECTs,
    // which carry on after a failure; a failing ASSERT would return early and leave Polish for the
    // tests that follow.
    Settings::shared().setLanguage(AppLanguage::polish);
    // Not scanning and no session means ready. The ring is then full, with value and arc both at
    // 1, instead of showing the idle progress as an empty one.
    const GuardScanCentre ready = GuardScanPresenter::scanCentre(false, ScanProgress::idle(), std::nullopt);
    EXPECT_EQ(ready.state, GuardScanCentre::State::READY);
    EXPECT_EQ(ready.title, "Centrum Skanowania Gotowe");
    EXPECT_EQ(ready.progressValue, 1);
    EXPECT_EQ(ready.arcEnd, 1);
    EXPECT_TRUE(ready.summaryText.isEmpty());
    EXPECT_TRUE(ready.findingsShortcutText.isEmpty());
    EXPECT_EQ(ready.cancelText, "Przerwij skanowanie");

    // The fraction is given separately and is what gets displayed: 0.03 reads "3%", while 12 and
    // 40 would make 30%. Being under the floor, it also shows that the centre takes its arc from
    // arcEnd().
    const ScanProgress progress(ScanPhase::validatingSignatures, QStringLiteral("/usr/bin/x"), 12, 40, 0.03);
    // A session from an earlier scan is passed along, and the running scan must win over it.
    const GuardScanCentre scanning = GuardScanPresenter::scanCentre(true, progress, sampleSession({}));
    EXPECT_EQ(scanning.state, GuardScanCentre::State::SCANNING);
    EXPECT_EQ(scanning.title, GuardKindNames::of(ScanPhase::validatingSignatures));
    EXPECT_EQ(scanning.counterText, "Przeskanowano: 12 obiektów");
    EXPECT_EQ(scanning.currentItem, "/usr/bin/x");
    EXPECT_DOUBLE_EQ(scanning.progressValue, 0.03);
    EXPECT_DOUBLE_EQ(scanning.arcEnd, 0.05);
    EXPECT_EQ(scanning.percentText, "3%");

    // The same empty session with no scan running now gives the finished state. Without findings
    // the summary is green and the shortcut to the findings has no text.
    const GuardScanCentre clean =
        GuardScanPresenter::scanCentre(false, ScanProgress::idle(), sampleSession({}));
    EXPECT_EQ(clean.state, GuardScanCentre::State::FINISHED);
    EXPECT_EQ(clean.summaryText, "Przebadano 142 obiektów w 7.1s");
    EXPECT_EQ(clean.summaryFindingsText, "•  Brak zagrożeń");
    EXPECT_EQ(clean.summaryFindingsTint, Tint::green);
    EXPECT_TRUE(clean.findingsShortcutText.isEmpty());

    GuardFinding vaulted = sampleFinding("q");
    vaulted.isQuarantined = true;
    // Two active findings and a quarantined one make 3 here, because the summary describes what
    // the scan found. The findings list further down counts only active ones, so the two numbers
    // may differ for the same session.
    const GuardScanCentre found = GuardScanPresenter::scanCentre(
        false, ScanProgress::idle(), sampleSession({sampleFinding("a"), sampleFinding("b"), vaulted}));
    EXPECT_EQ(found.summaryFindingsText, "•  Wykryto zagrożeń: 3") << "every finding of the session counts";
    EXPECT_EQ(found.summaryFindingsTint, Tint::red);
    EXPECT_EQ(found.findingsShortcutText, "Wykrycia (3)");
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(GuardScanPresenterTest, TheBaselineCardAndItsComparison)
{
    // Evaluated before the switch to Polish below, so its texts are the English ones. A missing
    // count means no baseline, but the buttons stay usable so that one can be made.
    const GuardBaselineCard none = GuardScanPresenter::baselineCard(std::nullopt, std::nullopt, false);
    EXPECT_FALSE(none.hasBaseline);
    EXPECT_EQ(none.headerTrailingText, "No snapshot");
    EXPECT_TRUE(none.buttonsEnabled);
    EXPECT_FALSE(none.showsComparison);

    // A report with all its lists empty is still a comparison: the card shows it and says that
    // nothing changed, which is different from having no report.
    BaselineDiffReport unchanged;
    const InLanguage polish(AppLanguage::polish);
    // While work is running the buttons are locked and the spinner turns, but the previous
    // comparison stays in view.
    const GuardBaselineCard busy = GuardScanPresenter::baselineCard(12, unchanged, true);
    EXPECT_TRUE(busy.hasBaseline);
    EXPECT_EQ(busy.headerTrailingText, "12 obiektów");
    EXPECT_FALSE(busy.buttonsEnabled);
    EXPECT_TRUE(busy.showsSpinner);
    EXPECT_TRUE(busy.showsComparison);
    EXPECT_EQ(busy.comparisonSummary, "Brak zmian — stan systemu jest w 100% zgodny z punktem odniesienia.");
    EXPECT_EQ(busy.comparisonSymbol, "checkmark.circle.fill");
    EXPECT_EQ(busy.comparisonTint, Tint::green);
    EXPECT_TRUE(GuardScanPresenter::diffRows(unchanged).isEmpty());

    // The lists are filled in the order removed, modified, added, while the rows must come out as
    // added, modified, removed. The order on screen is thus the presenter's own.
    BaselineDiffReport changed;
    changed.removedItems = {entry("gone")};
    BaselineModifiedItem modified;
    modified.currentItem = entry("swapped");
    modified.changes = {GuardSentence::plain(QStringLiteral("Zmieniono hash"))};
    changed.modifiedItems = {modified};
    changed.addedItems = {entry("new", FindingCategory::systemLaunchDaemon)};
    const GuardBaselineCard card = GuardScanPresenter::baselineCard(1, changed, false);
    EXPECT_EQ(card.comparisonTint, Tint::yellow);
    EXPECT_EQ(card.comparisonSymbol, "exclamationmark.triangle.fill");
    const QList<GuardDiffRow> rows = GuardScanPresenter::diffRows(changed);
    ASSERT_EQ(rows.size(), 3);
    // The trailing text differs by kind: an added item names its category in brackets, a modified
    // one lists its changes after an arrow, and a removed one has none and is greyed by the
    // secondary tint.
    EXPECT_EQ(rows[0], (GuardDiffRow{entry("new").id, "+", Tint::green, "new", Tint::primary,
                                     "(" + GuardKindNames::of(FindingCategory::systemLaunchDaemon) + ")"}));
    EXPECT_EQ(rows[1], (GuardDiffRow{entry("swapped").id, "~", Tint::yellow, "swapped", Tint::primary,
                                     "→ Zmieniono hash"}));
    EXPECT_EQ(rows[2], (GuardDiffRow{entry("gone").id, "-", Tint::red, "gone", Tint::secondary, ""}));
}

TEST(GuardFindingsPresenterTest, AnAllIgnoredSessionLooksLikeNone)
{
    GuardFinding ignored = sampleFinding("i");
    ignored.isIgnored = true;
    GuardFinding vaulted = sampleFinding("q");
    vaulted.isQuarantined = true;
    // No session and a session without active findings must be indistinguishable on the screen, so
    // both go through the same checks. Both elements spell out std::optional because a braced list
    // needs a single element type.
    for (const std::optional<ScanSession>& session :
         {std::optional<ScanSession>(), std::optional<ScanSession>(sampleSession({ignored, vaulted}))}) {
        const GuardFindingsList list = GuardFindingsPresenter::list(session, std::nullopt, false, false);
        EXPECT_EQ(list.headerTitle, "Findings (0)");
        EXPECT_FALSE(list.showsExport);
        EXPECT_FALSE(list.showsQuarantineAll);
        ASSERT_EQ(list.chips.size(), 1);
        // The "All" chip stays even at 0, and it is the selected one because no severity was asked
        // for.
        EXPECT_EQ(list.chips[0], (GuardFilterChip{std::nullopt, "All (0)", Tint::secondary, true}));
        EXPECT_TRUE(list.shown.isEmpty());
        EXPECT_EQ(list.emptyText,
                  "All examined autostart entries and files are safe or have already been isolated.");
        EXPECT_FALSE(list.showsClearFilter);
    }
}

TEST(GuardFindingsPresenterTest, ChipsCountActiveFindingsAndAnEmptiedFilterNamesItsLevel)
{
    // The false for "c" marks a finding that can't be moved. It counts and shows like the others,
    // but must not become a target of the batch quarantine.
    const ScanSession session =
        sampleSession({sampleFinding("a", ThreatSeverity::low), sampleFinding("b", ThreatSeverity::critical),
                       sampleFinding("c", ThreatSeverity::low, FindingCategory::userLaunchAgent, false)});
    const GuardFindingsList list = GuardFindingsPresenter::list(session, ThreatSeverity::low, false, false);
    EXPECT_EQ(list.headerTitle, "Findings (3)") << "the header counts whatever the filter";
    // "All" plus the two levels that occur in the session, from the worst down; levels without
    // findings get no chip.
    ASSERT_EQ(list.chips.size(), 3);
    EXPECT_EQ(list.chips[0], (GuardFilterChip{std::nullopt, "All (3)", Tint::secondary, false}));
    EXPECT_EQ(list.chips[1], (GuardFilterChip{ThreatSeverity::critical, "Critical (1)", Tint::red, false}));
    EXPECT_EQ(list.chips[2], (GuardFilterChip{ThreatSeverity::low, "Low (2)", Tint::accent, true}));
    EXPECT_EQ(titlesOf(list.shown), QStringList({"a", "c"}));
    EXPECT_TRUE(list.showsQuarantineAll);
    // "b" is critical and hidden by the low filter, yet it is a target, while "c" is visible and
    // is not. What the batch moves is therefore decided by the findings, not by what the list
    // shows.
    EXPECT_EQ(titlesOf(GuardFindingsPresenter::quarantineAllTargets(
                  GuardFindingsPresenter::activeFindings(session, false))),
              QStringList({"a", "b"}))
        << "every active finding that can be moved, the filter's or not";
    EXPECT_EQ(GuardFindingsPresenter::quarantineAllQuestion(1), "Quarantine 1 item?");
    EXPECT_EQ(GuardFindingsPresenter::quarantineAllQuestion(2), "Quarantine 2 items?");
    EXPECT_EQ(GuardFindingsPresenter::quarantineAllQuestion(5), QString::fromUtf8("Quarantine 5 items?"));

    // No finding has this level, so the list is empty because of the filter. That calls for
    // another text than an empty session, and for a way to clear the filter.
    const GuardFindingsList emptied =
        GuardFindingsPresenter::list(session, ThreatSeverity::high, false, false);
    EXPECT_TRUE(emptied.shown.isEmpty());
    EXPECT_EQ(emptied.emptyText, "No threats at level 'High'. Choose another filter.");
    EXPECT_TRUE(emptied.showsClearFilter);
    EXPECT_EQ(emptied.chips.size(), 3) << "a filter without findings has no chip of its own";
}

TEST(GuardFindingsPresenterTest, IgnoringLowSeverityLeavesInfoAndLowOutOfTheScreen)
{
    const ScanSession session =
        sampleSession({sampleFinding("i", ThreatSeverity::info), sampleFinding("l", ThreatSeverity::low),
                       sampleFinding("m", ThreatSeverity::medium)});
    // The last argument hides info and low. Of three findings one is left, in the header and the
    // chips as well as in the list.
    const GuardFindingsList list = GuardFindingsPresenter::list(session, std::nullopt, false, true);
    EXPECT_EQ(list.headerTitle, "Findings (1)");
    EXPECT_EQ(titlesOf(list.shown), QStringList({"m"}));
    ASSERT_EQ(list.chips.size(), 2);
    EXPECT_EQ(list.chips[1].text, "Medium (1)");
    EXPECT_EQ(list.quarantineAllQuestion, "Quarantine 3 items?") << "the batch moves the hidden ones too";
    EXPECT_EQ(GuardFindingsPresenter::list(session, std::nullopt, false, false).shown.size(), 3);
}

TEST(GuardFindingsPresenterTest, GroupsStartWithTheWorstAndTiesKeepTheirFirstAppearance)
{
    // Three categories have high as their worst severity, which makes a tie. In two of them lower
    // findings are mixed in, to show that a group is ranked by its worst member.
    const QList<GuardFinding> shown{
        sampleFinding("h1", ThreatSeverity::high, FindingCategory::browserExtension),
        sampleFinding("l1", ThreatSeverity::low, FindingCategory::userLaunchAgent),
        sampleFinding("h2", ThreatSeverity::high, FindingCategory::dylibInsert),
        sampleFinding("c1", ThreatSeverity::critical, FindingCategory::malwareSignature),
        sampleFinding("m1", ThreatSeverity::medium, FindingCategory::browserExtension),
        sampleFinding("h3", ThreatSeverity::high, FindingCategory::userLaunchAgent),
    };
    // The critical finding puts malwareSignature first although it appears fourth. The tie is
    // settled by where a category first appears, not where its high finding does: userLaunchAgent
    // starts with "l1" in second place and so precedes dylibInsert in third, even though its own
    // high finding "h3" comes last.
    const QList<GuardFindingGroup> groups = GuardFindingsPresenter::groups(shown);
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].category, FindingCategory::malwareSignature);
    EXPECT_EQ(groups[1].category, FindingCategory::browserExtension);
    EXPECT_EQ(groups[2].category, FindingCategory::userLaunchAgent);
    EXPECT_EQ(groups[3].category, FindingCategory::dylibInsert);
    EXPECT_EQ(titlesOf(groups[1].findings), QStringList({"h1", "m1"}));
    // Within a group the incoming order is kept, so the low "l1" stays ahead of the high "h3".
    EXPECT_EQ(titlesOf(groups[2].findings), QStringList({"l1", "h3"}));
    EXPECT_EQ(groups[2].countText, "(2)");
    EXPECT_EQ(groups[0].title, GuardKindNames::of(FindingCategory::malwareSignature));
}


// A screen stays open while the language changes: the findings list and the privacy hub word
// their C++ texts again, and say so, so they read as a model made in the new language.
TEST(GuardFindingsPresenterTest, EachSeverityFilterShowsOneSeverityAndAllShowsEvery)
{
    const struct
    {
        GuardSeverityFilter filter;
        std::optional<ThreatSeverity> severity;
        const char* name;
    } cases[] = {
        {GuardSeverityFilter::ALL, std::nullopt, "all"},
        {GuardSeverityFilter::INFO, ThreatSeverity::info, "info"},
        {GuardSeverityFilter::LOW, ThreatSeverity::low, "low"},
        {GuardSeverityFilter::MEDIUM, ThreatSeverity::medium, "medium"},
        {GuardSeverityFilter::HIGH, ThreatSeverity::high, "high"},
        {GuardSeverityFilter::CRITICAL, ThreatSeverity::critical, "critical"},
    };
    // Both directions are checked, so a filter turned into a severity and back is the same filter.
    // ALL pairs with the empty optional, which is also how list() is told not to filter.
    for (const auto& c : cases) {
        EXPECT_EQ(GuardSeverityFilters::severity(c.filter), c.severity) << c.name;
        EXPECT_EQ(GuardSeverityFilters::filter(c.severity), c.filter) << c.name;
        EXPECT_EQ(GuardSeverityFilters::name(c.filter), QLatin1String(c.name));
    }
    // QML may hand any number; one that is no case filters nothing.
    EXPECT_EQ(GuardSeverityFilters::severity(static_cast<GuardSeverityFilter>(42)), std::nullopt);
    EXPECT_EQ(GuardSeverityFilters::severity(static_cast<GuardSeverityFilter>(-1)), std::nullopt);
}

TEST(GuardFindingsPresenterTest, TheListAndTheHubWordThemselvesAgainOnALanguageSwitch)
{
    // Fixes the starting language and, at the end of the scope, takes back the direct switch to
    // Polish made below. Declared first, it is destroyed last, after the list and the hub are
    // gone.
    const InLanguage english(AppLanguage::english);
    GuardFindingsListModel list;
    GuardPrivacyNetworkState hub;
    // The spies have to be connected before the switch, since they record only what is emitted
    // from then on.
    QSignalSpy listed(&list, &GuardFindingsListModel::listChanged);
    QSignalSpy navigated(&hub, &GuardPrivacyNetworkState::navigationChanged);
    const QString englishEmpty = list.emptyText();
    const QString englishTab = hub.groupTabs().at(0).title;

    Settings::shared().setLanguage(AppLanguage::polish);
    // At least one signal is required, not exactly one: the promise is that listeners are told,
    // not how often.
    EXPECT_GE(listed.size(), 1);
    EXPECT_GE(navigated.size(), 1);
    // Made after the switch, these serve as the expected result, so no Polish wording has to be
    // repeated here.
    const GuardFindingsListModel freshList;
    const GuardPrivacyNetworkState freshHub;
    EXPECT_EQ(list.emptyText(), freshList.emptyText());
    // Needed beside the comparison with the fresh model: if neither had been translated, both
    // would still hold the same English text and that check alone would pass.
    EXPECT_NE(list.emptyText(), englishEmpty);
    EXPECT_EQ(hub.groupTabs().at(0).title, freshHub.groupTabs().at(0).title);
    EXPECT_NE(hub.groupTabs().at(0).title, englishTab);
}

} // namespace
} // namespace zelvix::test
