/*
 * Runs DesktopClutterCleaner over real files in a temporary home and checks which ones it lists,
 * in what order and at what age, and what trashing and archiving then do to them. Tests that touch
 * the disk fill the folders of a ClutterFixture, take a cleaner from it and scan; the items are
 * compared as a list or handed back to the trash and archive calls. The cleaner keeps a pointer to
 * the fixture's trash, so the fixture has to outlive it.
 */
#include "ClutterFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include <cstdlib>
#include <ctime>

using namespace zelvix;
using zelvix::test::ClutterFixture;

namespace {

struct Listed
{
    QString name;
    ClutterKind kind;
    int age;
    QString location;
    bool operator==(const Listed&) const = default;
};

// Keeps the scan's own order, so comparing the result checks the sorting as well as the contents.
std::vector<Listed> listed(const std::vector<ClutterFileItem>& items)
{
    std::vector<Listed> out;
    for (const auto& item : items)
        out.push_back({item.name, item.kind, item.ageDays, item.locationName});
    return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Listed; without it a failed comparison would show raw bytes.
void PrintTo(const Listed& l, std::ostream* os)
{
    *os << l.name.toStdString() << " " << ClutterKinds::rawValue(l.kind).toStdString() << " " << l.age << " "
        << l.location.toStdString();
}

TEST(DesktopClutterCleanerTest, ClassifiesBySizeNameExtensionAndAge)
{
    ClutterFixture fx;
    const QString d = fx.desktop();
    // The accented letter is split here into a base letter and a combining mark. The expected row
    // holds the same split string: it must match as a screenshot name and still come back as
    // stored.
    const QString nfdCzech = QString("Snímek obrazovky 1.png").normalized(QString::NormalizationForm_D);
    struct Case
    {
        QString name;
        qint64 size;
        int age;
    };
    // Sizes fall as the list goes, so the expected order below is the table's.
    const Case cases[] = {
        {"Screenshot.dmg", 20000, 20},
        {"Zrzut ekranu 2024-05-01 o 10.12.33.png", 19900, 7},
        {"Zrzut ekranu 2024-05-02 o 10.12.33.png", 19800, 6},
        {"Screenshot.zip", 19700, 10},
        {"Screenshot 2.zip", 19600, 5},
        {"backup.tar.gz", 19500, 14},
        {"Report.PDF", 19400, 30},
        {"Report 2.PDF", 19300, 29},
        {"notes.txt", 19200, 400},
        {"exact.dmg", 10000, 40},
        {"above.dmg", 10001, 40},
        {nfdCzech, 19100, 8},
        {QString::fromUtf8("Снимок экрана.mov"), 19000, 8},
        {"future.iso", 18900, -3},
    };
    // Cases sit at the limits: a screenshot name is listed at 7 days but not at 6, a document at
    // 30 but not at 29, and 10001 bytes pass where 10000 do not. The name is judged before the
    // extension, so Screenshot.zip at 10 days is a screenshot, not an archive.
    for (const Case& c : cases)
        fx.makeFile(d, c.name, c.size, c.age);
    fx.makeFile(d, ".old.dmg", 50000, 40);
    QDir().mkpath(d + "/Project.zip");
    // A folder with an archive's name is neither listed itself nor entered, although the file
    // inside would pass by size and age.
    fx.makeFile(d + "/Project.zip", "inside.dmg", 50000, 40);
    QFile::link(d + "/Screenshot.dmg", d + "/link.dmg");

    // The order is by size, largest first, so above.dmg with 10001 bytes comes last although the
    // table names it before the screenshots of 19100 and 19000 bytes.
    EXPECT_EQ(listed(fx.cleaner().scanClutter()),
              (std::vector<Listed>{
                  {"Screenshot.dmg", ClutterKind::screenshot, 20, "Biurko"},
                  {"Zrzut ekranu 2024-05-01 o 10.12.33.png", ClutterKind::screenshot, 7, "Biurko"},
                  {"Screenshot.zip", ClutterKind::screenshot, 10, "Biurko"},
                  {"backup.tar.gz", ClutterKind::archive, 14, "Biurko"},
                  {"Report.PDF", ClutterKind::oldDocument, 30, "Biurko"},
                  {nfdCzech, ClutterKind::screenshot, 8, "Biurko"},
                  {QString::fromUtf8("Снимок экрана.mov"), ClutterKind::screenshot, 8, "Biurko"},
                  {"above.dmg", ClutterKind::installer, 40, "Biurko"},
              }));
    // A future date is age 0, so the installer is too young.
    EXPECT_EQ(DesktopClutterCleaner::ageInDays(fx.now.addDays(3), fx.now), 0);
}

// The installers are the junk scan's rule, this system's packages and bundles included, with
// the Mac's other images a download leaves on the Desktop.
TEST(DesktopClutterCleanerTest, InstallersAreTheOneInstallerRule)
{
    ClutterFixture fx;
    struct Case
    {
        const char* name;
        std::optional<ClutterKind> kind;
    };
    const Case cases[] = {
        {"a.dmg", ClutterKind::installer},        {"b.PKG", ClutterKind::installer},
        {"c.iso", ClutterKind::installer},        {"d.xip", ClutterKind::installer},
        {"e.deb", ClutterKind::installer},        {"f.rpm", ClutterKind::installer},
        {"g.AppImage", ClutterKind::installer},   {"h.flatpakref", ClutterKind::installer},
        {"i.ipsw", ClutterKind::installer},       {"j.sparseimage", ClutterKind::installer},
        {"k.toast", ClutterKind::installer},      {"l.appinstaller", ClutterKind::installer},
        {"m.zip", ClutterKind::archive},          {"n.exe", std::nullopt},
        {"o.deb.part", std::nullopt},             {"deb", std::nullopt},
    };
    // Size and age are the same for each file and well over the limits, so the extension alone
    // decides. Its case does not matter (b.PKG), the last part counts (o.deb.part is no package)
    // and a bare "deb" has none.
    for (const Case& c : cases)
        fx.makeFile(fx.desktop(), c.name, 30000, 40);
    std::map<QString, ClutterKind> found;
    for (const ClutterFileItem& item : fx.cleaner().scanClutter())
        found[item.name] = item.kind;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto it = found.find(QString::fromLatin1(c.name));
        // Has to be fatal: the next check would otherwise read through the end iterator when an
        // expected file is missing.
        ASSERT_EQ(it != found.end(), c.kind.has_value());
        if (c.kind)
            EXPECT_EQ(it->second, *c.kind);
    }
}

TEST(DesktopClutterCleanerTest, EqualSizesPutTheDesktopFirstAndAMissingDesktopIsNoError)
{
    ClutterFixture fx;
    fx.makeFile(fx.downloads(), "a.dmg", 30000, 20);
    fx.makeFile(fx.desktop(), "b.dmg", 30000, 20);
    fx.makeFile(fx.downloads(), "c.zip", 40000, 20);
    // Size outranks the folder, so c.zip from Downloads leads; between the two files of 30000
    // bytes the Desktop's b.dmg goes before a.dmg, whatever their names.
    EXPECT_EQ(listed(fx.cleaner().scanClutter()), (std::vector<Listed>{
                                                      {"c.zip", ClutterKind::archive, 20, "Pobrane"},
                                                      {"b.dmg", ClutterKind::installer, 20, "Biurko"},
                                                      {"a.dmg", ClutterKind::installer, 20, "Pobrane"},
                                                  }));
    ASSERT_TRUE(QDir(fx.desktop()).removeRecursively());
    EXPECT_EQ(listed(fx.cleaner().scanClutter()), (std::vector<Listed>{
                                                      {"c.zip", ClutterKind::archive, 20, "Pobrane"},
                                                      {"a.dmg", ClutterKind::installer, 20, "Pobrane"},
                                                  }));
}

TEST(DesktopClutterCleanerTest, ALocalisedDesktopIsFollowed)
{
    ClutterFixture fx;
    QDir().mkpath(fx.home() + "/.config");
    QFile dirs(fx.home() + "/.config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n");
    dirs.close();
    QDir().mkpath(fx.home() + "/Pulpit");
    fx.makeFile(fx.home() + "/Pulpit", "setup.pkg", 30000, 20);
    fx.makeFile(fx.desktop(), "ignored.pkg", 30000, 20);
    const auto items = fx.cleaner().scanClutter();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, fx.home() + "/Pulpit/setup.pkg");
    // The label names the role of the folder, not its name on the disk, Pulpit.
    EXPECT_EQ(items[0].locationName, "Biurko");
}

TEST(DesktopClutterCleanerTest, AgesCountLocalCalendarDaysAcrossAClockChange)
{
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "Europe/Warsaw");
    ::tzset();
    // 2024-03-31: clocks go forward; the day from Saturday noon to Sunday noon is 23 hours.
    const QDateTime saturdayNoon(QDate(2024, 3, 30), QTime(12, 0));
    // Makes sure that the zone's rules are in force; with a plain 24-hour day the checks below
    // would prove nothing about the change.
    ASSERT_EQ(saturdayNoon.secsTo(QDateTime(QDate(2024, 3, 31), QTime(12, 0))), 23 * 3600);
    // 23 hours are one day here because both ends show noon; dividing the hours by 24 would give
    // 0. One minute less, at 11:59, gives 0.
    EXPECT_EQ(DesktopClutterCleaner::ageInDays(saturdayNoon, QDateTime(QDate(2024, 3, 31), QTime(12, 0))), 1);
    EXPECT_EQ(DesktopClutterCleaner::ageInDays(saturdayNoon, QDateTime(QDate(2024, 3, 31), QTime(11, 59))),
              0);
    // Seven calendar days that hold the change.
    EXPECT_EQ(DesktopClutterCleaner::ageInDays(QDateTime(QDate(2024, 3, 25), QTime(8, 0)),
                                               QDateTime(QDate(2024, 4, 1), QTime(8, 0))),
              7);
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    ::tzset();
}

TEST(DesktopClutterCleanerTest, TrashingCountsWhatWentAndSkipsTheVanished)
{
    ClutterFixture fx;
    fx.makeFile(fx.desktop(), "a.dmg", 30000, 20);
    fx.makeFile(fx.desktop(), "b.zip", 20000, 20);
    fx.makeFile(fx.downloads(), "c.iso", 15000, 20);
    // Not UTF-8 and holding a line break.
    const QByteArray oddName = QFile::encodeName(fx.desktop()) + "/odd\nname\xff.dmg";
    // Written by raw bytes, since a QString cannot carry the 0xff byte through to the file name.
    ClutterFixture::makeFileBytes(oddName, 12000, fx.now.addDays(-20));
    const DesktopClutterCleaner cleaner = fx.cleaner();
    auto items = cleaner.scanClutter();
    // The indexes used below rest on the sort by size: a.dmg, b.zip, c.iso and the odd name are
    // items 0 to 3.
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[3].nativePath, oddName);
    // A path that is not UTF-8 gets a percent-encoded identifier, with slashes and spaces left
    // readable; nativePath keeps the bytes that file calls need.
    EXPECT_EQ(items[3].id, QString::fromLatin1(oddName.toPercentEncoding("/ ")));

    ASSERT_TRUE(QFile::remove(fx.desktop() + "/b.zip"));
    items[2].isSelected = false; // c.iso
    const auto outcome = cleaner.trashItems(items);
    // a.dmg and the odd name go: 30000 + 12000 = 42000 bytes. b.zip has vanished and c.iso is
    // deselected, so neither adds to the count or the bytes.
    EXPECT_EQ(outcome.count, 2);
    EXPECT_EQ(outcome.freedBytes, 42000);
    EXPECT_FALSE(QFileInfo::exists(fx.desktop() + "/a.dmg"));
    EXPECT_TRUE(QFileInfo::exists(fx.trash.itemFolders().value(0) + "/a.dmg"));
    EXPECT_NE(::access(oddName.constData(), F_OK), 0);
    EXPECT_EQ(
        ::access((QFile::encodeName(fx.trash.itemFolders().value(0)) + "/odd\nname\xff.dmg").constData(),
                 F_OK),
        0);
    EXPECT_TRUE(QFileInfo::exists(fx.downloads() + "/c.iso"));

    // A single trash ignores the selection; a vanished file fails.
    EXPECT_TRUE(cleaner.trashItem(items[2]));
    EXPECT_FALSE(cleaner.trashItem(items[1]));
    EXPECT_EQ(cleaner.trashItems({}).count, 0);
}

TEST(DesktopClutterCleanerTest, TheArchiveIsMadeReusedAndNeverOverwritten)
{
    ClutterFixture fx;
    fx.makeFile(fx.desktop(), "a.dmg", 30000, 20);
    fx.makeFile(fx.desktop(), "b.zip", 20000, 20);
    fx.makeFile(fx.downloads(), "c.iso", 15000, 20);
    const QByteArray oddName = QFile::encodeName(fx.desktop()) + "/odd\nname\xff.dmg";
    ClutterFixture::makeFileBytes(oddName, 12000, fx.now.addDays(-20));
    const DesktopClutterCleaner cleaner = fx.cleaner();
    const QString archive = fx.desktop() + "/Archiwum Biurka (2025-03-07)";

    // Only Downloads: nothing moves, the folder is still made.
    auto items = cleaner.scanClutter();
    std::vector<ClutterFileItem> downloadsOnly;
    std::copy_if(items.begin(), items.end(), std::back_inserter(downloadsOnly),
                 [](const ClutterFileItem& i) { return i.locationName == "Pobrane"; });
    EXPECT_EQ(cleaner.organizeDesktopToArchive(downloadsOnly), 0);
    EXPECT_TRUE(QFileInfo(archive).isDir());
    EXPECT_TRUE(QDir(archive).isEmpty());

    // A name already in the archive stays on the Desktop; the other Desktop files move.
    FILE* keep = ::fopen(QFile::encodeName(archive + "/b.zip").constData(), "w");
    ASSERT_NE(keep, nullptr);
    ::fputs("earlier", keep);
    ::fclose(keep);
    // The earlier list still fits, as the first call moved nothing. Of its four items a.dmg and
    // the odd name move, b.zip finds its name taken and c.iso is in Downloads, which makes 2.
    EXPECT_EQ(cleaner.organizeDesktopToArchive(items), 2);
    EXPECT_TRUE(QFileInfo::exists(archive + "/a.dmg"));
    EXPECT_EQ(QFileInfo(archive + "/b.zip").size(), 7);
    EXPECT_TRUE(QFileInfo::exists(fx.desktop() + "/b.zip"));
    EXPECT_EQ(::access((QFile::encodeName(archive) + "/odd\nname\xff.dmg").constData(), F_OK), 0);
    EXPECT_TRUE(QFileInfo::exists(fx.downloads() + "/c.iso"));
    EXPECT_EQ(QDir(fx.desktop()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 2);
}

TEST(DesktopClutterCleanerTest, ScreenshotNamesMatchInEveryListedWording)
{
    // Both the curly and the straight apostrophe have to match, and so does the capital accented
    // E, which needs case folding beyond ASCII.
    const char* const matching[] = {"Bildschirmfoto 2024.png",  "Capture d\u2019\u00e9cran.png",
                                    "capture d'\u00c9cran.png", "CleanShot 2024.png",
                                    "SCREEN RECORDING.mov",     "Captura de pantalla.png"};
    for (const char* name : matching)
        EXPECT_TRUE(DesktopClutterCleaner::isScreenshotFileName(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(DesktopClutterCleaner::isScreenshotFileName("screen-shot.png"));
    EXPECT_EQ(DesktopClutterCleaner::archiveFolderName(QDate(2025, 3, 7)), "Archiwum Biurka (2025-03-07)");
}

} // namespace
