/*
 * Checks how shots taken close together become series, which shot of a series is kept, and what
 * then goes to the trash. The series tests pass hand-made candidates straight to the grouping, so
 * they touch no disk. The scan test writes files with chosen sizes and dates into a tree and goes
 * through the finder's folder walk instead. The trash test hands a group to a recording trash that
 * can refuse a path, so moved files and freed bytes can be compared with what was asked.
 */
#include "DuplicateTestSupport.h"
#include "InLanguage.h"
#include "file-tools/SimilarPhotosFinder.h"

using namespace zelvix;
using namespace zelvix::test;
using namespace std::chrono;

namespace {

using Candidate = SimilarPhotosFinder::Candidate;
// A fixed instant instead of the current time, so each run works with the same dates.
const SimilarPhotoItem::Date kStart = system_clock::from_time_t(1'700'000'000);

Candidate shot(const QString& name, double secondsAfterStart, std::int64_t size = 30'000)
{
    return {QStringLiteral("/p/") + name, size,
            kStart + duration_cast<system_clock::duration>(duration<double>(secondsAfterStart)), {}};
}

// Keeps the order of the groups and of the items in them, so comparing the result checks both at
// once.
std::vector<QStringList> names(const std::vector<SimilarPhotoGroup>& groups)
{
    std::vector<QStringList> out;
    for (const SimilarPhotoGroup& group : groups) {
        QStringList items;
        for (const SimilarPhotoItem& item : group.items)
            items.append(item.name());
        out.push_back(items);
    }
    return out;
}

TEST(SimilarPhotoSeriesTest, JoinsShotsByTheGapToThePreviousOne)
{
    using N = std::vector<QStringList>;
    struct Case
    {
        const char* label;
        std::vector<Candidate> shots;
        N expected;
    };
    std::vector<Candidate> minute;
    // The last shot is 60 s after the first, far over the 3 s limit, yet each gap is 2 s.
    // Measuring from the first shot would split this series.
    for (int i = 0; i < 31; ++i)
        minute.push_back(shot(QStringLiteral("m%1.jpg").arg(i), 2.0 * i));
    QStringList minuteNames;
    // Drops the three characters of "/p/" that shot() puts in front, so "/p/m0.jpg" becomes
    // "m0.jpg".
    for (const Candidate& c : minute)
        minuteNames.append(c.path.mid(3));
    // The photo limit is inclusive (3.0 joins) and comes from the argument. Screenshots join at 59
    // s but not at 60 s although the same 3.0 is passed, so their window is separate. It needs a
    // screenshot on both sides: a photo 10 s after one stays out. A series of one is not reported.
    const std::vector<Case> cases = {
        {"3.0 s joins", {shot("a.jpg", 0), shot("b.jpg", 3.0)}, N{{"a.jpg", "b.jpg"}}},
        {"3.001 s does not", {shot("a.jpg", 0), shot("b.jpg", 3.001)}, N{}},
        {"31 shots 2 s apart", minute, N{minuteNames}},
        {"screenshots 59 s", {shot("Screenshot 1.png", 0), shot("Screenshot 2.png", 59)},
         N{{"Screenshot 1.png", "Screenshot 2.png"}}},
        {"screenshots 60 s", {shot("Screenshot 1.png", 0), shot("Screenshot 2.png", 60)}, N{}},
        {"screenshot then photo", {shot("Zrzut 1.png", 0), shot("IMG_1.jpg", 10)}, N{}},
        {"lone photo", {shot("a.jpg", 0)}, N{}},
        {"Czech and Russian", {shot("Sni\u0301mek 1.png", 0), shot("Снимок 2.png", 30)},
         N{{"Sni\u0301mek 1.png", "Снимок 2.png"}}},
        {"unsorted input", {shot("b.jpg", 2), shot("a.jpg", 0)}, N{{"a.jpg", "b.jpg"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(SimilarPhotosFinder::groupSeries(c.shots, 3.0)), c.expected) << c.label;
}

TEST(SimilarPhotoSeriesTest, BestShotTitleAndOrder)
{
    // The titles expected below are Polish, so the language has to be set before the groups are
    // made.
    const InLanguage polish(AppLanguage::polish);
    // Equal sizes: the oldest is best. Groups by reclaimable size, ties in time order.
    const auto groups = SimilarPhotosFinder::groupSeries(
        {shot("IMG_0412.HEIC", 0, 50'000), shot("IMG_0413.HEIC", 1, 50'000), shot("IMG_0414.HEIC", 2, 40'000),
         shot("Screenshot x.png", 100, 30'000), shot("screenshot y.png", 130, 30'000),
         shot("screenshot a.png", 300, 30'000), shot("screenshot b.png", 340, 30'000),
         shot("small1.jpg", 500, 25'000), shot("small2.jpg", 501, 25'000)},
        3.0);
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(groups[0].title, QStringLiteral("Seria zdjęć: IMG_0412 (3 ujęć)"));
    // The best shot stays, so its size is left out: 50,000 for the second shot plus 40,000 for the
    // third.
    EXPECT_EQ(groups[0].totalWastedBytes(), 90'000);
    EXPECT_TRUE(groups[0].items[0].isBestShot);
    EXPECT_FALSE(groups[0].items[0].isSelectedForTrash);
    EXPECT_TRUE(groups[0].items[1].isSelectedForTrash && groups[0].items[2].isSelectedForTrash);
    // Both screenshot pairs reclaim 30,000, so the earlier one comes first. Their gaps of 30 s and
    // 40 s join through the screenshot window, but the title differs with the first name:
    // "Screenshot x" gives the screenshot title, "screenshot a" a photo title with that name.
    EXPECT_EQ(groups[1].title, QStringLiteral("Seria zrzutów ekranu (2 ujęć)"));
    EXPECT_EQ(groups[2].title, QStringLiteral("Seria zdjęć: screenshot a (2 ujęć)"));
    EXPECT_EQ(groups[3].totalWastedBytes(), 25'000);
    EXPECT_NE(groups[0].id, groups[1].id);
    EXPECT_EQ(groups[0].id.size(), 36);
}

TEST(SimilarPhotoSeriesTest, ScreenshotNamesInEveryLanguage)
{
    for (const char* name : {"Zrzut ekranu.png", "Screenshot.png", "Bildschirmfoto.png", "Capture d’écran.png",
                             "Captura de pantalla.png", "SNÍMEK.png", "Sni\u0301mek obrazovky.png", "snimek.png",
                             "Снимок экрана.png"})
        EXPECT_TRUE(SimilarPhotosFinder::isScreenshotName(QString::fromUtf8(name))) << name;
    // A bare "capture" is not enough although "Capture d’écran" is accepted, and "zrzu" is one
    // letter short of the Polish word.
    for (const char* name : {"IMG_0001.jpg", "capture.png", "zrzu.png"})
        EXPECT_FALSE(SimilarPhotosFinder::isScreenshotName(QString::fromUtf8(name))) << name;
}

TEST(SimilarPhotosScanTest, WalksTheDefaultFoldersForPhotoFilesOnly)
{
    DuplicateTree tree;
    // Returns the full path, because a scanned item's id is compared with it below.
    const auto photo = [&](const char* relative, qsizetype size, std::int64_t time) {
        const QString full = tree.file(QString::fromUtf8(relative), QByteArray(size, 'p'));
        DuplicateTree::date(full, time);
        return full;
    };
    const QString a = photo("Pictures/a.JPG", 20'001, 1'700'000'000);
    const QString b = photo("Downloads/b.heic", 20'001, 1'700'000'001);
    // This file and the next three are dated inside the series, so letting one through would make
    // the group larger than three. The size limit is exclusive: 20,000 bytes is too small, 20,001
    // is enough.
    photo("Pictures/small.jpg", 20'000, 1'700'000'001);
    photo("Pictures/scan.tif", 30'000, 1'700'000'001);
    photo("Pictures/.hidden.jpg", 30'000, 1'700'000'001);
    photo("Pictures/Old.photoslibrary/originals/x.jpg", 30'000, 1'700'000'001);
    const QString c = photo("Desktop/c.png", 30'000, 1'700'000'002);

    const SimilarPhotosFinder finder(tree.hostPaths());
    // No folder list means the default folders; the three accepted photos lie in three different
    // ones and still form one series.
    const auto groups = finder.scanForSimilarPhotos(std::nullopt, 3.0);
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].items.size(), 3u);
    EXPECT_EQ(groups[0].items[0].id, a);
    EXPECT_EQ(groups[0].items[1].id, b);
    EXPECT_EQ(groups[0].items[2].id, c);
    // The newest shot wins here because it is the largest, 30,000 against 20,001; age decides
    // between equal sizes.
    EXPECT_TRUE(groups[0].items[2].isBestShot);

    // A folder given twice, or inside another, is walked once.
    EXPECT_EQ(finder.scanForSimilarPhotos(QStringList{tree.path("Pictures"), tree.path("Pictures")}, 3.0).size(), 0u);
    // An empty list is not the same as no list: it scans nothing instead of falling back to the
    // default folders.
    EXPECT_TRUE(finder.scanForSimilarPhotos(QStringList{}, 3.0).empty());
    EXPECT_TRUE(finder.scanForSimilarPhotos(QStringList{tree.path("Missing")}, 3.0).empty());
}

TEST(SimilarPhotosTrashTest, NeverMovesABestShotAndCountsOnlyWhatMoved)
{
    auto group = SimilarPhotosFinder::createGroup({shot("a.jpg", 0, 50'000), shot("b.jpg", 1, 30'000),
                                                   shot("c.jpg", 2, 20'000)});
    group.items[0].isSelectedForTrash = true; // the best shot, flagged by hand
    RecordingTrash trash;
    // The refused file was selected too, so counting requests instead of moves would give 50,000
    // bytes and two items.
    trash.refused.insert(QStringLiteral("/p/c.jpg"));
    const auto removal = SimilarPhotosFinder::trashSelectedItems({group}, trash);
    EXPECT_EQ(trash.moved, (QStringList{QStringLiteral("/p/b.jpg")}));
    EXPECT_EQ(removal.freedBytes, 30'000);
    EXPECT_EQ(removal.trashedCount, 1);
}

} // namespace
