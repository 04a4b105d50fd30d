/*
 * Drives the large-file and similar-photo screens through real QML scenes, once per app language.
 * The tests fill a services struct with a scripted scan and a recording trash, hand it to the
 * screen model, and load a harness scene bound to that model. They then act through model calls or
 * clicks and read the outcome from items found by name. Scan results and scene updates can arrive
 * later than the call that caused them, so checks on them usually sit behind waitUntil. Services
 * are set before the scene loads, and the scene is loaded before anything is looked up in it.
 */
#include "texts/AppLanguage.h"
#include "DuplicateTestSupport.h"
#include "EventWait.h"
#include "LargeFileFinderScreenModel.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "SimilarPhotosScreenModel.h"

#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;
using zelvix::QuickItemSearch::findItem;

namespace {

// The parameter is the language the scene is shown in. Item names used for lookups stay the same
// in all of them; only displayed text may differ.
class FinderScreenTest : public ::testing::TestWithParam<AppLanguage>
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(GetParam());
    }
    // The settings object is shared by the whole process, so the language is put back to English
    // to keep later tests independent of the last parameter.
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }

    QQuickItem* find(const QString& name) const { return findItem(checker.root(), name); }
    bool shows(const QString& name) const
    {
        // An item that doesn't exist yet counts as not shown, so this can be polled while the
        // scene is still creating its parts.
        QQuickItem* item = find(name);
        return item && item->isVisible();
    }
    bool load(const char* harness, QObject* screen)
    {
        const QString url =
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_FILE_TOOLS_QML "/") + QLatin1String(harness))
                .toString();
        // The model goes in as a plain QObject pointer under the property name testScreen, which
        // lets one loader serve both harnesses.
        return checker.loadWithProperties(url, {{"testScreen", QVariant::fromValue<QObject*>(screen)}});
    }

    // Declared before the screens because their services keep a raw pointer to it; members are
    // destroyed in reverse order, so it goes last.
    RecordingTrash trash;
    // The screens outlive the loaded scene, so no binding reads a screen that is gone.
    LargeFileFinderScreenModel largeFiles;
    SimilarPhotosScreenModel photos;
    QmlLoadChecker checker;
};

// Walks one session in order: start view, results, filters, sorting, confirmation, empty view.
// Each step relies on the state the previous one left.
TEST_P(FinderScreenTest, LargeFilesFromStartThroughTheConfirmationToTheEmptyView)
{
    LargeFileFinderScreenModel& screen = largeFiles;
    LargeFileFinderServices services;
    services.home = QStringLiteral("/home/al");
    services.trash = &trash;
    // The threshold and folder arguments are ignored, so the same three files come back whatever
    // pill is selected.
    services.scan = [](std::int64_t, const std::optional<QString>&,
                       const LargeFileFinder::Progress& progress) {
        progress(1.0);
        const auto at = [](const char* path, std::int64_t size) {
            const QString full = QString::fromUtf8(path);
            return LargeFile{full, size, std::chrono::system_clock::from_time_t(1'700'000'000), std::nullopt,
                             FileCategories::from(full)};
        };
        // Two files lie under the home folder and one outside it, which covers both the shortened
        // and the full form of a path.
        return std::vector<LargeFile>{at("/home/al/Movies/holiday.mov", 3'000'000'000),
                                      at("/home/al/Downloads/installer.dmg", 800'000'000),
                                      at("/mnt/other/backup.zip", 400'000'000)};
    };
    screen.setServices(services);
    ASSERT_TRUE(load("LargeFileHarness.qml", &screen)) << checker.warnings().join('\n').toStdString();

    EXPECT_TRUE(shows("startButton"));
    EXPECT_FALSE(shows("fileCounter"));
    EXPECT_TRUE(find("thresholdPill_100M")->property("selected").toBool());

    screen.startScan();
    ASSERT_TRUE(waitUntil([&] { return shows("resultsView"); }));
    EXPECT_EQ(find("fileCounter")->property("text").toString(), "3 / 3");
    EXPECT_TRUE(shows("categoryFilterBar"));
    EXPECT_TRUE(shows("ageFilterBar"));
    EXPECT_TRUE(shows("sortBar"));
    // Rows can appear after the view itself does. Waiting for the last of the three makes the row
    // lookups below valid.
    ASSERT_TRUE(waitUntil([&] { return find("fileRow_2") != nullptr; }));
    EXPECT_EQ(findItem(find("fileRow_0"), "filePath")->property("text").toString(), "~/Movies/holiday.mov");
    EXPECT_EQ(findItem(find("fileRow_2"), "filePath")->property("text").toString(), "/mnt/other/backup.zip");
    // Nothing is selected right after a scan, so there is nothing to trash.
    EXPECT_FALSE(find("trashButton")->isEnabled());
    // Long words must not push the row ends past the view's edge.
    const auto rightEdge = [&](const QString& name) {
        QQuickItem* item = find(name);
        // Maps the item's top right corner into root coordinates, so the result can be compared
        // with the root's width however deeply the item is nested.
        return item->mapToItem(checker.root(), QPointF(item->width(), 0)).x();
    };
    for (const QString& name : {QStringLiteral("trashButton"), QStringLiteral("thresholdPill_1GB")})
        EXPECT_LE(rightEdge(name), checker.root()->width()) << name.toStdString();

    // A pill hands its kind back to the screen.
    click(find("categoryPill_video"));
    EXPECT_EQ(screen.selectedCategory(), FileCategory::video);
    // Only holiday.mov is a video, so one of three files remains. The second number stays the
    // total found, not the filtered count.
    ASSERT_TRUE(waitUntil([&] { return find("fileCounter")->property("text").toString() == "1 / 3"; }));
    click(find("categoryPill_all"));
    EXPECT_EQ(screen.selectedCategory(), FileCategory::all);
    // So do an age pill (named by the filter's Polish name) and a sort pill.
    click(find(QStringLiteral("agePill_> 6 mies.")));
    EXPECT_TRUE(screen.ageFilterList().at(2).selected);
    ASSERT_TRUE(waitUntil([&] { return find(QStringLiteral("agePill_> 6 mies."))->property("selected").toBool(); }));
    EXPECT_FALSE(find("agePill_Wszystkie")->property("selected").toBool());
    click(find("sortPill_name"));
    EXPECT_TRUE(screen.sortModeList().at(2).selected);
    // All three files are dated 2023 and pass the age filter. Sorting goes by file name:
    // backup.zip comes before holiday.mov, although its full path, starting with /mnt, would sort
    // after /home.
    ASSERT_TRUE(waitUntil([&] {
        return findItem(find("fileRow_0"), "filePath")->property("text").toString() == "/mnt/other/backup.zip";
    }));

    // Selecting all three matters: the empty view can only follow if no file is left. Requesting
    // opens the confirmation, and only confirming moves the files.
    screen.toggleSelectAll();
    screen.requestTrash();
    ASSERT_TRUE(waitUntil([&] { return shows("trashConfirmation"); }));
    screen.confirmTrash();
    ASSERT_TRUE(waitUntil([&] { return shows("emptyView"); }));
    EXPECT_TRUE(shows("emptyResultBanner"));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

/// The visible items under `item` whose right edge lies past `right` in `root`'s coordinates.
QStringList pastTheRightEdge(QQuickItem* item, QQuickItem* root, qreal right)
{
    QStringList past;
    // A hidden or fully transparent item also hides its children, so the whole subtree is skipped.
    if (!item->isVisible() || item->opacity() == 0)
        return past;
    // A text drawn wider than its cell reaches past its item.
    const qreal drawn = std::max(item->width(), item->property("paintedWidth").toReal());
    // The half pixel absorbs rounding: with a limit of 482, an edge at 482.4 passes and one at
    // 482.6 is reported. Items without a paintedWidth property read as 0 there, so their own width
    // counts.
    const qreal edge = item->mapToItem(root, QPointF(drawn, 0)).x();
    if (drawn > 0 && edge > right + 0.5)
        past << QStringLiteral("%1 (%2) ends at %3")
                    .arg(item->objectName(), QString::fromLatin1(item->metaObject()->className()))
                    .arg(edge);
    // Children are checked even when the parent fits, because a child may be drawn outside its
    // parent's bounds.
    for (QQuickItem* child : item->childItems())
        past << pastTheRightEdge(child, root, right);
    return past;
}

// Lays the results out at a narrow width and lists every visible item that sticks out, so a
// failure names the offenders and where they end.
TEST_P(FinderScreenTest, LargeFileResultsStayInsideTheCleanupHubsWidth)
{
    LargeFileFinderScreenModel& screen = largeFiles;
    LargeFileFinderServices services;
    services.home = QStringLiteral("/home/al");
    services.trash = &trash;
    services.scan = [](std::int64_t, const std::optional<QString>&,
                       const LargeFileFinder::Progress& progress) {
        progress(1.0);
        // Takes the modification time as well, since this test needs files of different ages. The
        // six sizes add up to 934.55 GB, which makes for a long total in the view.
        const auto at = [](const char* path, std::int64_t size, std::time_t modified) {
            const QString full = QString::fromUtf8(path);
            return LargeFile{full, size, std::chrono::system_clock::from_time_t(modified), std::nullopt,
                             FileCategories::from(full)};
        };
        // One file of every kind, some of them old, with a long name and a large total.
        return std::vector<LargeFile>{
            at("/home/al/Movies/Lisbon - tram ride through the old town (4K).mov", 904'000'000'000,
               1'500'000'000),
            at("/home/al/Pictures/panorama.tiff", 300'000'000, 1'700'000'000),
            at("/home/al/Downloads/DevelopmentToolsInstaller-15.2.dmg", 3'100'000'000, 1'600'000'000),
            at("/home/al/Documents/annual-report-final-final.pdf", 250'000'000, 1'700'000'000),
            at("/home/al/Downloads/ubuntu-24.04-desktop-amd64.iso.crdownload", 5'900'000'000, 1'700'000'000),
            at("/home/al/virtual-machines/windows-11.qcow2", 21'000'000'000, 1'700'000'000)};
    };
    screen.setServices(services);
    ASSERT_TRUE(load("LargeFileHarness.qml", &screen)) << checker.warnings().join('\n').toStdString();
    // The hub's tab screens stand in the 510-wide window less the hub's margins of 14.
    checker.root()->setWidth(482);
    screen.startScan();
    ASSERT_TRUE(waitUntil([&] { return shows("resultsView") && find("fileRow_5") != nullptr; }));
    // Selecting changes the texts and buttons on show, so the width is measured in both states.
    for (bool everything : {false, true}) {
        SCOPED_TRACE(everything ? "every file selected" : "the old ones selected");
        if (everything)
            screen.toggleSelectAll();
        else
            screen.selectOlderThanYear();
        // Lets the scene lay out the new selection before any edge is measured.
        QmlLoadChecker::settle(50);
        const QStringList past = pastTheRightEdge(find("largeFileFinderView"), checker.root(), 482);
        EXPECT_TRUE(past.isEmpty()) << past.join('\n').toStdString();
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

// Pairs one decodable picture with one broken file, so a single series shows both the loaded image
// and the placeholder.
TEST_P(FinderScreenTest, SimilarPhotosShowSeriesWithPicturesAndPlaceholders)
{
    QTemporaryDir folder;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString good = folder.filePath(QStringLiteral("IMG_1.jpg"));
    ASSERT_TRUE(image.save(good));
    const QString broken = folder.filePath(QStringLiteral("IMG_2.jpg"));
    {
        // The inner scope closes the file, so its bytes are on disk before the scene tries to
        // decode them.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    SimilarPhotosScreenModel& screen = photos;
    SimilarPhotosServices services;
    services.trash = &trash;
    int sounds = 0;
    services.playPoofSound = [&] { ++sounds; };
    services.scan = [&] {
        const auto t = std::chrono::system_clock::from_time_t(1'700'000'000);
        // Uses the real grouping on two shots with the same time, which puts them in one series.
        // The good file, also the larger, is expected first as the best shot.
        return SimilarPhotosFinder::groupSeries({{good, 50'000, t}, {broken, 40'000, t}}, 3.0);
    };
    screen.setServices(services);
    ASSERT_TRUE(load("SimilarPhotosHarness.qml", &screen)) << checker.warnings().join('\n').toStdString();

    ASSERT_TRUE(waitUntil([&] { return shows("contentList"); }));
    QQuickItem* card = find("photoGroupCard_0");
    ASSERT_NE(card, nullptr);
    // Polish has its own series title; every other language shows the English one.
    EXPECT_EQ(findItem(card, "groupTitle")->property("text").toString(),
              GetParam() == AppLanguage::polish ? QStringLiteral("Seria zdjęć: IMG_1 (2 ujęć)")
                                                : QStringLiteral("Photo series: IMG_1 (2 shots)"));
    QQuickItem* best = findItem(card, "photoTile_0");
    QQuickItem* other = findItem(card, "photoTile_1");
    EXPECT_TRUE(findItem(best, "bestBadge")->isVisible());
    // The best shot offers no toggle, so it can't be picked for the trash from its tile.
    EXPECT_FALSE(findItem(best, "shotToggle")->isVisible());
    EXPECT_TRUE(waitUntil([&] { return findItem(best, "photoImage")->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return findItem(other, "photoPlaceholder")->isVisible(); }));
    EXPECT_TRUE(shows("trashHeaderButton"));

    // The series starts out with its other shot selected. The first toggle clears that and hides
    // the header button; the second restores it, so the request below has something to trash.
    screen.toggleGroupSelection(0);
    ASSERT_TRUE(waitUntil([&] { return !shows("trashHeaderButton"); }));
    screen.toggleGroupSelection(0);
    screen.requestTrash();
    ASSERT_TRUE(waitUntil([&] { return shows("photoTrashConfirmation"); }));
    screen.trashSelected();
    ASSERT_TRUE(waitUntil([&] { return !screen.isLoading() && shows("statusBanner"); }));
    EXPECT_EQ(sounds, 1);
    // Only the shot that isn't the best is moved; the best one stays.
    EXPECT_EQ(trash.moved, QStringList{broken});
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, FinderScreenTest, ::testing::ValuesIn(AppLanguages::allCases));

} // namespace
