/*
 * Drives the findings screen as a user would, by clicking items found by object name, and checks
 * what is shown and which calls reach the controller. The fixture opens the screen on three
 * findings that differ in severity, category and whether they can be quarantined. After a click or
 * a new session the tests call settle() before they look at what the screen made of it.
 * takeCalls() gives the controller calls to compare, and each test ends by requiring that no
 * warnings were collected.
 */
#include "FakePasteboard.h"
#include "GuardClipboard.h"
#include "guard-texts/GuardKindNames.h"
#include "GuardScreenFixture.h"
#include "GuardScreenSamples.h"
#include "guard/GuardSeverityFilter.h"
#include "InLanguage.h"

namespace zelvix::test {
namespace {

// Opens the findings tab with one critical, one high and one low finding, and gives the screen a
// clipboard that writes to a fake pasteboard.
class GuardFindingsScreenTest : public GuardScreenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the controller, open() and item() used below come
        // from it.
        GuardScreenFixture::SetUp();
        critical =
            sampleFinding("Critical agent", ThreatSeverity::critical, FindingCategory::malwareSignature);
        // The name is markup on purpose: a text item that interpreted it would show a bold x
        // instead of the tags. No category is given, and the grouping test finds it under
        // userLaunchAgent.
        markup = sampleFinding("<b>x</b>", ThreatSeverity::high);
        // The last argument makes this a finding that cannot be moved: its card has no quarantine
        // button, and the batch question counts 2 items out of 3.
        low = sampleFinding("Low one", ThreatSeverity::low, FindingCategory::browserExtension, false);
        // The high finding stands before the critical one, so an order by severity on the screen
        // cannot come from the order of the list.
        controller.setSession(sampleSession({markup, critical, low}));
        open(GuardSubTab::FINDINGS);
        ASSERT_NE(item("guardFindings"), nullptr);
        // Set before a test clicks anything, so that a copy button writes to `pasteboard`, where
        // the test can read it.
        item("guardFindings")->setProperty("clipboard", QVariant::fromValue<QObject*>(&clipboard));
    }

    /// How many shown items below `under` have this name (delegates are no QObject children).
    static int shownCount(QQuickItem* under, const char* name)
    {
        // Walks the visual tree through childItems() and adds up each level. isVisible() already
        // takes the parents into account, so an item inside a hidden one is not counted.
        int count = 0;
        for (QQuickItem* child : under->childItems())
            count +=
                (child->objectName() == QLatin1String(name) && child->isVisible()) + shownCount(child, name);
        return count;
    }
    /// Every card item that exists below `under`, shown or kept aside by the list.
    static int cardCount(QQuickItem* under)
    {
        // Matches by prefix and ignores visibility, because the question is how many cards were
        // created, not how many can be seen.
        int count = 0;
        for (QQuickItem* child : under->childItems())
            count += child->objectName().startsWith(QLatin1String("findingCard_")) + cardCount(child);
        return count;
    }
    QString card(const GuardFinding& finding) const
    {
        // The id makes the name unique per finding, which lets a test address one card even when
        // titles repeat.
        return QStringLiteral("findingCard_") + idText(finding.id);
    }

    // Changing these members in a test does not touch the screen until a new session is set with
    // them.
    GuardFinding critical;
    GuardFinding markup;
    GuardFinding low;
    // Declared before `clipboard`, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    FakePasteboard pasteboard;
    GuardClipboard clipboard{pasteboard};
};

TEST_F(GuardFindingsScreenTest, ChipsFilterAndTheGroupingPutsTheWorstFirst)
{
    // The title counts all three findings while no filter is set.
    EXPECT_EQ(text("findingsTitle"), "Findings (3)");
    click(item("chip_critical"));
    settle();
    EXPECT_NE(item(card(critical)), nullptr);
    EXPECT_EQ(item(card(markup)), nullptr);
    click(item("chip_critical"));
    settle();
    EXPECT_NE(item(card(markup)), nullptr) << "the selected chip again clears the filter";

    click(item("groupToggle"));
    settle();
    // Group names are built from the translated kind name, so the lookup goes through
    // GuardKindNames instead of a fixed text.
    QQuickItem* first =
        item(QStringLiteral("group_") + GuardKindNames::of(FindingCategory::malwareSignature));
    QQuickItem* second =
        item(QStringLiteral("group_") + GuardKindNames::of(FindingCategory::userLaunchAgent));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Scene coordinates make the two comparable whatever their parents are. A smaller y is higher
    // up, so the critical group stands above the high one.
    EXPECT_LT(first->mapToScene({0, 0}).y(), second->mapToScene({0, 0}).y());

    // A filter whose last finding goes keeps its level in the empty state.
    click(item("chip_low"));
    // With `critical` and `low` both quarantined, only the high finding is still active. The level
    // 'Low' is then empty although the session is not, which is the case the empty text and its
    // button are for.
    critical.isQuarantined = true;
    GuardFinding vaulted = low;
    vaulted.isQuarantined = true;
    controller.setSession(sampleSession({markup, critical, vaulted}));
    settle();
    EXPECT_TRUE(shown(item("findingsEmpty")));
    EXPECT_EQ(text("findingsEmptyText"), "No threats at level 'Low'. Choose another filter.");
    click(item("clearFilter"));
    settle();
    // The high card comes back, so the button removed the filter itself and not just the message.
    EXPECT_NE(item(card(markup)), nullptr);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardFindingsScreenTest, IzolujWszystkieAsksOnceAndHandsTheBatchOn)
{
    click(item("quarantineAll"));
    settle();
    ASSERT_TRUE(shown(item("quarantineAllConfirmation")));
    // The lookup starts at the confirmation, so an "alertTitle" elsewhere on the screen cannot be
    // taken for it.
    EXPECT_EQ(findItem(item("quarantineAllConfirmation"), "alertTitle")->property("text").toString(),
              "Quarantine 2 items?");
    click(findItem(item("quarantineAllConfirmation"), "alertCancel"));
    settle();
    EXPECT_FALSE(shown(item("quarantineAllConfirmation")));
    // Neither opening the question nor cancelling it may reach the controller.
    EXPECT_TRUE(takeCalls().isEmpty());
    click(item("quarantineAll"));
    settle();
    click(findItem(item("quarantineAllConfirmation"), "alertConfirm"));
    // A single call for the whole batch, not one per finding.
    EXPECT_EQ(takeCalls(), QStringList({"quarantineAllFindings"}));
    click(item("exportCSV"));
    EXPECT_EQ(takeCalls(), QStringList({"exportFindingsCSV"}));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardFindingsScreenTest, ACardActsOnItsFindingAndShowsRecordTextsAsWritten)
{
    // Taken from `markup` up front, because three of the expected calls below end in this id.
    const QString id = idText(markup.id);
    QQuickItem* title = item(card(markup), "findingTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), "<b>x</b>");
    // The text property holds the tags either way, so the comparison above cannot tell whether
    // they are rendered. The format decides that.
    EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText)) << "the tags are shown, not applied";
    EXPECT_FALSE(shown(item(card(low), "findingQuarantine")))
        << "a finding that cannot be moved has no Izoluj";

    // Five actions on the same card, checked together at the end so that their order counts too.
    // The menu is opened anew before each of its entries.
    click(item(card(markup), "findingQuarantine"));
    click(item(card(markup), "findingMenuButton"));
    settle();
    click(item("menuReveal"));
    settle();
    click(item(card(markup), "findingMenuButton"));
    settle();
    click(item("menuVirusTotal"));
    settle();
    click(item(card(markup), "findingMenuButton"));
    settle();
    click(item("menuFalsePositive"));
    settle();
    click(item(card(markup), "findingMenuButton"));
    settle();
    click(item("menuTrust"));
    // The path and the digest are passed on as they stand in the record: the tags in the file name
    // appear unescaped in "revealPath:".
    EXPECT_EQ(takeCalls(), QStringList({"quarantineFinding:" + id,
                                        "revealPath:/home/user/Library/LaunchAgents/<b>x</b>.plist",
                                        "openVirusTotal:" + markup.evidence.sha256,
                                        "markFindingAsFalsePositive:" + id, "trustFinding:" + id}));

    // One card open at a time; the digest's copy leaves exactly the digest.
    click(item(card(markup), "findingDetailsToggle"));
    settle();
    EXPECT_TRUE(shown(item(card(markup), "findingDetails")));
    // Opening the second card is what closes the first; nothing clicks the first one again.
    click(item(card(critical), "findingDetailsToggle"));
    settle();
    EXPECT_FALSE(shown(item(card(markup), "findingDetails")));
    EXPECT_TRUE(shown(item(card(critical), "findingDetails")));
    // Something must be on the pasteboard beforehand, or the test could not tell replacing the
    // content from adding to it.
    pasteboard.copy(QStringLiteral("before"));
    click(findItem(item(card(critical), "detailRow_SHA-256"), "copyButton"));
    EXPECT_EQ(pasteboard.string(), critical.evidence.sha256);
    EXPECT_EQ(pasteboard.clears, 1);
    click(item(card(critical), "detailsVirusTotal"));
    // The button in the details makes the same call as the menu entry, here with the digest of the
    // other card.
    EXPECT_EQ(takeCalls(), QStringList({"openVirusTotal:" + critical.evidence.sha256}));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardFindingsScreenTest, TheGraphTakesTheListsPlaceAndBackKeepsItsState)
{
    // Sets a filter and opens a card first, so that there is state which the way into the graph
    // and back could lose.
    click(item("chip_high"));
    click(item(card(markup), "findingDetailsToggle"));
    settle();
    click(item(card(markup), "findingGraph"));
    settle();
    ASSERT_TRUE(shown(item("threatGraph")));
    EXPECT_FALSE(shown(item("findingsMain")));
    // Only visible nodes count, so ones that exist but are hidden do not disturb the number.
    EXPECT_EQ(shownCount(item("threatGraph"), "graphNode"), 3)
        << "no executable: configuration, signature, detection";
    click(item("graphBack"));
    settle();
    EXPECT_FALSE(shown(item("threatGraph")));
    // The property arrives as a plain number from the screen, hence the comparison of two ints.
    EXPECT_EQ(item("guardFindings")->property("selectedSeverityFilter").toInt(), int(GuardSeverityFilter::HIGH));
    EXPECT_TRUE(shown(item(card(markup), "findingDetails")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardFindingsScreenTest, AnOpenGraphIsWordedAgainWhenTheLanguageChanges)
{
    // The graph button is clicked in the card with its details open, and openGraph relies on this
    // one click for both of its uses.
    click(item(card(critical), "findingDetailsToggle"));
    settle();
    // Opens the graph and gives all its shown texts as one string. It can be called again only
    // after "graphBack", when the list and its open card are back.
    const auto openGraph = [this] {
        click(item(card(critical), "findingGraph"));
        settle();
        return shownTexts(item("threatGraph")).join(u'\n').toStdString();
    };
    const std::string english = openGraph();
    ASSERT_FALSE(english.empty());

    // Stays alive to the end of the test, so the second openGraph() below also runs in Polish.
    InLanguage polish(AppLanguage::polish);
    settle();
    // Read from the graph that was open all along, before going back: reopening first would build
    // new texts and hide one that failed to follow the change.
    const std::string switched = shownTexts(item("threatGraph")).join(u'\n').toStdString();
    click(item("graphBack"));
    settle();
    // Opened afresh in Polish: what the graph open across the change must now read.
    EXPECT_EQ(switched, openGraph());
    // Without this the test would also pass if the language had no effect at all, since both
    // readings would then be the same English text.
    EXPECT_NE(switched, english);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

TEST_F(GuardFindingsScreenTest, NothingLeftOffersANewScan)
{
    // The session is assigned directly instead of through setSession, so publish() has to announce
    // it to the screen.
    controller.latestSession = GuardSessionItem();
    controller.publish();
    settle();
    EXPECT_EQ(text("findingsTitle"), "Findings (0)");
    EXPECT_FALSE(shown(item("exportCSV")));
    EXPECT_FALSE(shown(item("quarantineAll")));
    // With no session there is no filter to blame for the empty list, so the screen offers a scan
    // and not the clearing of a filter.
    EXPECT_FALSE(shown(item("clearFilter")));
    click(item("newScan"));
    EXPECT_EQ(takeCalls(), QStringList({"startQuickScan"}));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

// A scan with hundreds of findings: the flat list makes the cards near the view only, so the
// screen appears at once, and scrolling to the end still reaches the last finding.
TEST_F(GuardFindingsScreenTest, AListOfHundredsMakesOnlyTheCardsNearTheView)
{
    // All 300 share one severity and fall under no filter, so the number of cards is limited by
    // the list alone.
    QList<GuardFinding> many;
    for (int i = 0; i < 300; ++i)
        many << sampleFinding(QStringLiteral("Finding %1").arg(i), ThreatSeverity::high);
    controller.setSession(sampleSession(many));
    settle();
    EXPECT_EQ(text("findingsTitle"), "Findings (300)");
    QQuickItem* list = item("findingsList");
    ASSERT_NE(list, nullptr);
    // Needed beside the upper bound below, which a list with no cards at all would satisfy too.
    EXPECT_NE(item(card(many.first())), nullptr);
    // The bound is loose, as the exact number depends on the view's height and its buffer. It only
    // has to be far below 300.
    EXPECT_LT(cardCount(list), 100);

    // Called by name because the method belongs to the QML list type and is not available on
    // QQuickItem.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    settle();
    EXPECT_NE(item(card(many.last())), nullptr);
    // Cards passed on the way must not pile up: after the jump the count has to stay under the
    // same bound.
    EXPECT_LT(cardCount(list), 100);
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

// A program's card names its rule beneath its path; an entry file's card names it where the
// signature would stand, once, as plain text.
TEST_F(GuardFindingsScreenTest, EveryCardNamesTheRuleThatFired)
{
    // The subject is left as the sample sets it, in contrast to the second finding, which is made
    // an entry file. That difference decides where the rule is shown.
    GuardFinding program = sampleFinding("tool", ThreatSeverity::high, FindingCategory::malwareSignature);
    program.evidence.matchedRuleName = QStringLiteral("MINER_STRATUM");
    GuardFinding entry = sampleFinding("agent", ThreatSeverity::high, FindingCategory::loginItem);
    entry.subject = FindingSubject::entryFile;
    // The matched sentence and the rule name carry the same text, so a card that showed both would
    // repeat itself.
    entry.evidence.matched = {GuardSentence::plain(QStringLiteral("<b>curl | sh</b>"))};
    entry.evidence.matchedRuleName = QStringLiteral("<b>curl | sh</b>");
    controller.setSession(sampleSession({program, entry}));
    settle();
    EXPECT_TRUE(shown(item(card(program), "findingRule")));
    EXPECT_EQ(item(card(program), "findingRule")->property("text").toString(), "Rule: MINER_STRATUM");
    EXPECT_EQ(item(card(program), "findingSignature")->property("text").toString(), "No digital signature");
    // Hidden here because the same text already stands in the signature's place, checked just
    // below.
    EXPECT_FALSE(shown(item(card(entry), "findingRule")));
    QQuickItem* signature = item(card(entry), "findingSignature");
    EXPECT_EQ(signature->property("text").toString(), "<b>curl | sh</b>");
    EXPECT_EQ(signature->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

// The verdict says why a file was flagged: a long one takes more lines beside the card's
// buttons, whole, rather than ending in an ellipsis.
TEST_F(GuardFindingsScreenTest, ALongVerdictIsShownWhole)
{
    GuardFinding entry = sampleFinding("agent", ThreatSeverity::high, FindingCategory::loginItem);
    entry.subject = FindingSubject::entryFile;
    // The length matters: it has to exceed one line of the card for the checks below to mean
    // anything.
    const QString verdict = QStringLiteral("A command that downloads a script and runs it at once was found "
                                           "in this entry, which starts with every session");
    entry.evidence.matched = {GuardSentence::plain(verdict)};
    entry.evidence.matchedRuleName = verdict;
    controller.setSession(sampleSession({entry}));
    settle();
    QQuickItem* signature = item(card(entry), "findingSignature");
    ASSERT_NE(signature, nullptr);
    // An elided text item still returns its full text, so this alone would not notice an ellipsis.
    // "truncated" is what tells.
    EXPECT_EQ(signature->property("text").toString(), verdict);
    EXPECT_FALSE(signature->property("truncated").toBool());
    EXPECT_GT(signature->property("lineCount").toInt(), 1) << "the card is narrower than the verdict";
    EXPECT_TRUE(checker.warnings().isEmpty()) << warnings();
}

} // namespace
} // namespace zelvix::test
