/*
 * Loads the Smart Care card's QML in a harness, clicks through it and checks which items show in
 * each scanner state. The fixture sets up fake neighbours, builds a scanner on their services and
 * a card model on that scanner, then hands the model to the QML as a property. Two gates hold
 * background work back, so a test can look at the card in the middle of a scan or a run and then
 * let it go on. Both tests finish by requiring that the QML engine gave no warnings.
 */
#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "SmartCareCardModel.h"
#include "SmartCareFakes.h"
#include "SmartCareScanner.h"
#include "TintColor.h"

#include <QColor>
#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

namespace zelvix::test {
namespace {

using Kind = SmartCareState::Kind;

class SmartCareScreenTest : public ::testing::Test
{
protected:
    // A fatal assertion in here makes GoogleTest skip the test body, so the tests may rely on a
    // loaded root item.
    void SetUp() override
    {
        registerQmlTypes();
        neighbours.cleanupGate = std::make_shared<WorkerGate>();
        neighbours.trashGate = std::make_shared<WorkerGate>();
        // These 2'400'000'000 bytes are what the cleanup pillar later shows as "2.4 GB", counted
        // in decimal units.
        neighbours.folderSizes = {{neighbours.home + "/Library/Caches", 2'400'000'000}};
        // The process row and the application share the number 41, and the application is also
        // marked as hung. The run is expected to end with exactly one closed application.
        neighbours.processes = {processRow(41)};
        neighbours.applications->setApplications({regularApp(41, "org.example.VeryLongApplicationName")});
        neighbours.setHung({"org.example.VeryLongApplicationName"});
        neighbours.persistence.resize(2);
        neighbours.persistence[0].isOrphaned = true;
        scanner = std::make_unique<SmartCareScanner>(neighbours.services());
        model = std::make_unique<SmartCareCardModel>(*scanner);
        ASSERT_TRUE(checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_CARE_QML "/SmartCareHarness.qml")).toString(),
            {{"cardModel", QVariant::fromValue<QObject*>(model.get())}}))
            << checker.warnings().join('\n').toStdString();
    }

    QQuickItem* item(const char* name) const { return findItem(checker.root(), QString::fromLatin1(name)); }
    bool visible(const char* name) const { return shown(item(name)); }
    void settle() const { QmlLoadChecker::settle(60); }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Members are destroyed in reverse order: the checker with its QML goes first, then the model,
    // the scanner and the neighbours. Keep this order, since each one is built on those above it.
    SmartCareNeighbours neighbours;
    std::unique_ptr<SmartCareScanner> scanner;
    std::unique_ptr<SmartCareCardModel> model;
    QmlLoadChecker checker;
};

TEST_F(SmartCareScreenTest, PillarTextsStayWholeInBothLanguagesOfTheCard)
{
    // The card as wide as the dashboard draws it.
    checker.root()->setWidth(456 + 24);
    for (AppLanguage language : {AppLanguage::english, AppLanguage::polish}) {
        SCOPED_TRACE(int(language));
        Settings::shared().setLanguage(language);
        settle();
        for (const char* pillar : {"cleanupPillar", "guardPillar", "perfPillar"}) {
            // Searched inside the pillar, because all three pillars use the same subtitle name.
            QQuickItem* subtitle = findItem(item(pillar), QStringLiteral("pillarSubtitle"));
            ASSERT_NE(subtitle, nullptr) << pillar;
            EXPECT_FALSE(subtitle->property("truncated").toBool())
                << pillar << ": " << subtitle->property("text").toString().toStdString();
        }
    }
    // The settings object is shared by the whole process, so the language is put back for later
    // tests.
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings();
}

TEST_F(SmartCareScreenTest, EveryStateDrawsWithoutWarnings)
{
    EXPECT_TRUE(visible("smartCareStartButton"));
    EXPECT_FALSE(visible("smartCareDetailsButton"));

    click(item("smartCareStartButton"));
    // The scan cannot pass the closed cleanup gate, so this state holds while the checks below
    // run.
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::scanning; }));
    settle();
    EXPECT_TRUE(visible("smartCareProgress"));
    EXPECT_TRUE(visible("pillarSpinner"));
    EXPECT_FALSE(visible("smartCareDetailsButton"));

    neighbours.cleanupGate->open();
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));
    settle();
    EXPECT_TRUE(visible("smartCareRunButton"));
    EXPECT_TRUE(visible("smartCareDetailsButton"));
    EXPECT_FALSE(visible("smartCarePanel"));
    click(item("smartCareDetailsButton"));
    ASSERT_TRUE(waitUntil([&] { return shown(item("smartCarePanel")); }));
    EXPECT_EQ(findItem(item("cleanupPillar"), "pillarValue")->property("text").toString(), "2.4 GB");
    EXPECT_EQ(item("guardPillar")->property("tint").value<QColor>(), Tints::color(model->guardTint()));

    // The run asks first and names the application to be closed; cancel runs nothing.
    click(item("smartCareRunButton"));
    settle();
    EXPECT_TRUE(visible("smartCareConfirmation"));
    EXPECT_TRUE(visible("smartCareConfirmQuitApps"));
    click(findItem(item("smartCareConfirmation"), "alertCancel"));
    // Gives a run started by mistake time to show itself before the state and the cleaned count
    // are checked.
    spinFor(std::chrono::milliseconds(30));
    EXPECT_FALSE(visible("smartCareConfirmation"));
    EXPECT_EQ(scanner->state(), SmartCareState::ready());
    EXPECT_EQ(neighbours.record->cachesCleaned, 0);

    click(item("smartCareRunButton"));
    settle();
    click(findItem(item("smartCareConfirmation"), "alertConfirm"));
    // A waiter at the trash gate shows that the run has reached that step, where it stays until
    // the gate opens.
    ASSERT_TRUE(waitUntil([&] { return neighbours.trashGate->hasWaiter(); }));
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::executing; }));
    settle();
    EXPECT_TRUE(visible("smartCareProgress"));
    EXPECT_EQ(item("smartCareProgressText")->property("text").toString(), scanner->state().step);
    EXPECT_TRUE(visible("smartCarePanel")) << "the figures stay through the run";

    neighbours.trashGate->open();
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::completed; }));
    settle();
    EXPECT_TRUE(visible("smartCareResult"));
    EXPECT_TRUE(visible("smartCareClosedAppsText"));
    EXPECT_EQ(scanner->state().closedApps, 1);

    click(item("smartCareScanAgainButton"));
    // The cleanup gate was opened earlier and is not replaced, so this second scan reaches ready
    // without help.
    ASSERT_TRUE(waitUntil([&] { return scanner->state().kind == Kind::ready; }));
    settle();
    EXPECT_TRUE(visible("smartCareRunButton"));
    expectNoWarnings();
}

} // namespace
} // namespace zelvix::test
