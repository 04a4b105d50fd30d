/*
 * Drives a QML harness that shows two project sweeper views and one storage lens view over
 * scanners working on the fixture's home tree. Both sweeper views have a screen model of their own
 * but share one sweeper, so a selection or a prune made in one appears in the other, while filter
 * and confirmation stay with the view that was clicked. A test plants its files first, then calls
 * load(), which waits for the scans to end. After that it clicks items found by object name, lets
 * the scene settle and reads properties back.
 */
#include "SweeperHomeFixture.h"

#include "DevProjectsSweeperScreenModel.h"
#include "ByteCountFormatter.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "StorageLensScreenModel.h"
#include "fake/FakeFileRevealer.h"

#include <QQuickItem>
#include <QUrl>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

class DevLensScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // The language setting is shared by the whole process and the tests compare literal texts,
        // so each test starts from English.
        Settings::shared().setLanguage(AppLanguage::english);
    }

    // Call this after the files are planted, as it returns with the scans already over. A failed
    // assertion in here leaves load() alone; the test body goes on.
    void load()
    {
        sweeper = std::make_unique<DevProjectsSweeper>(fx.sweeperEnvironment());
        scanner = std::make_unique<StorageLensScanner>(fx.lensEnvironment());
        // The two models get the same sweeper on purpose: that sharing is what the tests of both
        // hosts rely on.
        hub = std::make_unique<DevProjectsSweeperScreenModel>(*sweeper, revealer);
        apps = std::make_unique<DevProjectsSweeperScreenModel>(*sweeper, revealer);
        lens = std::make_unique<StorageLensScreenModel>(*scanner, revealer);
        const QString harness =
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_SWEEPERS_QML "/DevLensHarness.qml")).toString();
        ASSERT_TRUE(checker.loadWithProperties(harness, {{"hubModel", QVariant::fromValue<QObject*>(hub.get())},
                                           {"appsModel", QVariant::fromValue<QObject*>(apps.get())},
                                           {"lensModel", QVariant::fromValue<QObject*>(lens.get())}}))
            << checker.warnings().join('\n').toStdString();
        ASSERT_TRUE(waitUntil([&] { return !sweeper->isScanning() && !scanner->isScanning(); }));
        // The scanners being idle does not mean the scene has caught up, so the bindings get a
        // moment before anything is read.
        QmlLoadChecker::settle(50);
    }
    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    // Both sweeper views hold items of the same names, so the search goes to the named host first
    // and looks for the item inside it.
    QQuickItem* findIn(const QString& parent, const QString& name) const
    {
        return findItem(find(parent), name);
    }
    // A missing item reads as an empty string, which makes the comparison with an expected text
    // fail instead of dereferencing null.
    QString textIn(const QString& parent, const QString& name) const
    {
        QQuickItem* item = findIn(parent, name);
        return item ? item->property("text").toString() : QString();
    }
    // Returns -1 for a list that is not there, to keep it apart from an empty list's 0.
    int rowsIn(const QString& view) const
    {
        QQuickItem* list = findIn(view, "projectList");
        return list ? list->property("count").toInt() : -1;
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Declaration order matters: members are destroyed in reverse, so the checker with its scene
    // goes before the models it shows, the models before the scanners they refer to, and the
    // fixture last.
    SweeperHomeFixture fx;
    platform::FakeFileRevealer revealer;
    std::unique_ptr<DevProjectsSweeper> sweeper;
    std::unique_ptr<StorageLensScanner> scanner;
    std::unique_ptr<DevProjectsSweeperScreenModel> hub;
    std::unique_ptr<DevProjectsSweeperScreenModel> apps;
    std::unique_ptr<StorageLensScreenModel> lens;
    QmlLoadChecker checker;
};

TEST_F(DevLensScreenTest, EmptyHomeShowsBothEmptyStates)
{
    load();
    EXPECT_TRUE(shown(findIn("hubSweeper", "emptyState")));
    EXPECT_TRUE(shown(findIn("appsSweeper", "emptyState")));
    EXPECT_FALSE(shown(findIn("hubSweeper", "successBanner")));
    EXPECT_TRUE(shown(findIn("lens", "emptyState")));
    // This test sets no volume capacity, and the line keeps its waiting text even after the scan.
    // LensCardsDrillDownAndBreadcrumbs sets one and gets figures.
    EXPECT_EQ(textIn("lens", "overviewLine"), "Analyzing disk usage…");
    expectNoWarnings();
}

TEST_F(DevLensScreenTest, SweeperListsFiltersAndConfirmsInBothHosts)
{
    fx.trash.refuseAll = false;
    fx.tree.makeFile("home/Projects/rusty/Cargo.toml", 1);
    fx.tree.makeFile("home/Projects/rusty/target/blob", 30000000);
    fx.tree.makeFile("home/Projects/web/node_modules/blob", 20000000);
    fx.tree.makeFile("home/code/a-project-with-a-rather-long-name-to-see-it-cut/node_modules/blob", 15000000);
    fx.ageDays("Projects/rusty/target", 40);
    fx.ageDays("Projects/web/node_modules", 1);
    load();
    // Of the three folders, aged 40 days, 1 day and just made, the starting filter leaves one row
    // in each view.
    EXPECT_EQ(rowsIn("hubSweeper"), 1);
    EXPECT_EQ(rowsIn("appsSweeper"), 1);
    // The filter belongs to the model: the clicked view goes from 1 row to 3, the other stays at
    // 1.
    click(findIn("hubSweeper", "filterPill_all"));
    QmlLoadChecker::settle();
    EXPECT_EQ(rowsIn("hubSweeper"), 3);
    EXPECT_EQ(rowsIn("appsSweeper"), 1);

    // The selection belongs to the shared sweeper, so the other view's button counts 30 + 20 + 15
    // = 65 MB although that view still lists a single row.
    click(findIn("hubSweeper", "selectAllButton"));
    QmlLoadChecker::settle();
    EXPECT_EQ(textIn("appsSweeper", "pruneButtonTitle"), "Clean Selected (65 MB)");
    click(findIn("appsSweeper", "pruneButton"));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findIn("appsSweeper", "pruneConfirmation")));
    EXPECT_FALSE(shown(findIn("hubSweeper", "pruneConfirmation")));
    EXPECT_TRUE(textIn("appsSweeper", "alertMessage")
                    .startsWith("Move dependency folders from 3 project(s) (65 MB)"));
    // What moves, counted as a removal counts it: the blocks of the files and of the folders.
    std::int64_t moved = 0;
    // Each folder holds one blob, so its own blocks and the blob's make up the whole. This has to
    // be summed before the confirmation, because the folders are gone afterwards.
    for (const char* folder : {"home/Projects/rusty/target", "home/Projects/web/node_modules",
                               "home/code/a-project-with-a-rather-long-name-to-see-it-cut/node_modules"})
        moved += fx.tree.blocks(QString::fromLatin1(folder)) + fx.tree.blocks(QString::fromLatin1(folder) + "/blob");
    click(findIn("appsSweeper", "alertConfirm"));
    // An idle sweeper is not proof of a finished prune, so the wait also asks for the count of 3.
    ASSERT_TRUE(waitUntil([&] { return sweeper->lastPrunedCount() == 3 && !sweeper->isPruning(); }));
    QmlLoadChecker::settle();
    // The prune was confirmed in the other view; this one empties and shows the banner because it
    // reads the same sweeper.
    EXPECT_TRUE(shown(findIn("hubSweeper", "emptyState")));
    EXPECT_TRUE(shown(findIn("hubSweeper", "successBanner")));
    EXPECT_EQ(textIn("appsSweeper", "successText"),
              "Successfully pruned dependencies in 3 project(s), freed " +
                  platform::formatByteCount(moved, platform::ByteCountStyle::file) + ".");
    expectNoWarnings();
}

TEST_F(DevLensScreenTest, EveryLanguageKeepsTheFilterPillsWhole)
{
    fx.tree.makeFile("home/Projects/web/node_modules/blob", 20000000);
    load();
    // Fixes the number of texts up front, so that the truncation loop below cannot pass by finding
    // nothing.
    ASSERT_EQ(QuickItemSearch::findItems(find("appsSweeper"), "filterPillText").size(), 9);
    const QStringList filters = {"inactive30", "all", "heavy500"};
    // The language changes under the loaded scene, so this also needs the pills to take new titles
    // without a reload.
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        Settings::shared().setLanguage(language);
        // A chosen pill's title is semibold, so each is looked at chosen and not.
        for (const QString& chosen : filters) {
            click(findIn("appsSweeper", "filterPill_" + chosen));
            QmlLoadChecker::settle();
            for (QQuickItem* text : QuickItemSearch::findItems(find("appsSweeper"), "filterPillText"))
                EXPECT_FALSE(text->property("truncated").toBool())
                    << text->property("text").toString().toStdString();
        }
    }
    Settings::shared().setLanguage(AppLanguage::english);
    expectNoWarnings();
}

TEST_F(DevLensScreenTest, LensCardsDrillDownAndBreadcrumbs)
{
    const InLanguage polish(AppLanguage::polish);
    fx.tree.makeFile("home/Downloads/archive/inner/deep/file.bin", 2000000);
    fx.tree.makeFile("home/Downloads/archive/readme", 20000);
    fx.tree.makeFile("home/Downloads/movie.mkv", 40000000);
    fx.tree.makeFile("home/Pictures/p.jpg", 1000000);
    // Free bytes come first, then the total: 1 GB less 400 MB gives the 600 MB in use that the
    // overview line shows.
    fx.volumes.answer = platform::VolumeCapacity{std::int64_t(400000000), std::int64_t(1000000000)};
    load();
    EXPECT_EQ(textIn("lens", "overviewLine"), "600 MB zajęte z 1 GB (400 MB wolne)");
    EXPECT_TRUE(shown(findIn("lens", "segmentedStorageBar")));
    QQuickItem* tiny = findIn("lens", "segment_media");
    ASSERT_NE(tiny, nullptr);
    // Just 1 MB lies under Pictures on a 1 GB volume, yet the segment keeps a width of at least 4.
    EXPECT_GE(tiny->width(), 4);

    click(findIn("categoryCard_downloads", "categoryHeader"));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findIn("categoryCard_downloads", "topItems")));
    QQuickItem* archive = findIn("categoryCard_downloads", "itemRow_archive");
    QQuickItem* movie = findIn("categoryCard_downloads", "itemRow_movie.mkv");
    ASSERT_TRUE(archive && movie);
    // A plain file has nothing to enter, so its row shows no drill-down button, unlike the archive
    // folder's.
    EXPECT_FALSE(shown(findItem(movie, "drillDownButton")));
    click(findItem(archive, "drillDownButton"));
    ASSERT_TRUE(waitUntil([&] { return !scanner->isDrillingDown(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findIn("lens", "breadcrumbsBar")));
    // One level down, the place above is the lens itself, so there is a home capsule but no parent
    // capsule. The parent appears from the second level on.
    EXPECT_FALSE(shown(findIn("lens", "parentCapsule")));
    EXPECT_FALSE(shown(findIn("lens", "refreshButton")));
    EXPECT_EQ(textIn("lens", "currentTitle"), "archive");

    click(findItem(findIn("folderDrilldownView", "itemRow_inner"), "drillDownButton"));
    ASSERT_TRUE(waitUntil([&] { return !scanner->isDrillingDown(); }));
    QmlLoadChecker::settle();
    EXPECT_TRUE(shown(findIn("lens", "parentCapsule")));
    EXPECT_EQ(textIn("lens", "parentTitle"), "archive");
    // Going up is a drill-down too and runs in the background, hence the same wait as for going
    // down.
    click(findIn("lens", "parentCapsule"));
    ASSERT_TRUE(waitUntil([&] { return !scanner->isDrillingDown(); }));
    QmlLoadChecker::settle();
    EXPECT_EQ(textIn("lens", "currentTitle"), "archive");

    click(findIn("lens", "homeCapsule"));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(findIn("lens", "breadcrumbsBar")));
    // The card is still open without another click, so its state outlives the trip into the
    // folders.
    EXPECT_TRUE(shown(findIn("categoryCard_downloads", "topItems")));
    expectNoWarnings();
}

} // namespace
