// The language-folder pruner over fixture machines: what stays, what is listed, and pruning to
// a fixture Trash.

#include "apps/AppLanguagePruner.h"
#include "ByteCountFormatter.h"
#include "ByteListing.h"
#include "EventWait.h"
#include "FileRemover.h"
#include "OddNamesFixture.h"
#include "PluginTreeFixture.h"
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "WorkThreadPool.h"

#include <QCryptographicHash>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

using Languages = std::vector<std::pair<QString, qint64>>;

/// Three prunable folders of `each` bytes.
Languages threeOf(qint64 each)
{
    return {{"fr", each}, {"ja", each}, {"ko", each}};
}

QStringList names(const std::vector<PrunableApp>& apps)
{
    QStringList list;
    for (const PrunableApp& app : apps)
        list.append(app.name);
    return list;
}

bool finished(const AppLanguagePruner& pruner)
{
    return !pruner.isScanning() && !pruner.isPruning();
}

QString freedText(qint64 bytes)
{
    return t("resultFreedAmount"_key, platform::formatByteCount(bytes));
}

} // namespace

TEST(AppLanguagePrunerTest, KeepsEnglishPolishBaseAndThePreferredLanguages)
{
    const struct
    {
        QStringList preferred;
        const char* folder;
        bool kept;
    } cases[] = {
        {{"de"}, "en", true},
        {{"de"}, "en_GB", true},
        {{"de"}, "de-CH", true},
        {{"de"}, "Base", true},
        {{"de"}, "pl", true},
        {{"de"}, "pt-BR", false},
        {{"de"}, "zh_CN", false},
        // Old-style names count as their language.
        {{"de"}, "English", true},
        {{"de"}, "German", true},
        {{}, "German", false},
        {{}, "English", true},
        {{"de-DE", "fr"}, "de_AT", true},
        {{"de-DE", "fr"}, "fr-CA", true},
        {{"de-DE", "fr"}, "es", false},
        {{"zh-Hans-CN"}, "zh_TW", true},
        {{"pt-BR"}, "pt-PT", true},
        {{"FR"}, "fr", true},
    };
    for (const auto& c : cases) {
        const QSet<QString> keep = AppLanguagePruner::keepSet(c.preferred);
        EXPECT_EQ(AppLanguagePruner::isKept(QString::fromLatin1(c.folder), keep), c.kept)
            << c.folder << " with " << c.preferred.join(',').toStdString();
    }
}

TEST(AppLanguagePrunerTest, ListsOnlyWritableUnsealedBundlesWithEnoughToPrune)
{
    PluginTreeFixture tree;
    const QString applications = tree.system("Applications");
    const QString homeApplications = tree.home("Applications");
    // Listed.
    PluginTreeFixture::appWithLanguages(applications, "Just Enough.app",
                                        {{"fr", 166'667}, {"ja", 166'667}, {"ko", 166'667}});
    PluginTreeFixture::appWithLanguages(applications + "/Utilities", "Utility.app", threeOf(1'000'000));
    PluginTreeFixture::appWithLanguages(homeApplications, "Home App.app", threeOf(2'000'000));
    const QString corrupt =
        PluginTreeFixture::appWithLanguages(applications, "Corrupt Info.app", threeOf(400'000));
    QFile info(corrupt + "/Contents/Info.plist");
    ASSERT_TRUE(info.open(QIODevice::WriteOnly));
    info.write("<?xml version=\"1.0\"?><plist><dict><key>CFBundleIdentifier</key>");
    info.close();
    PluginTreeFixture::appWithLanguages(applications, "Third Party.app", threeOf(300'000),
                                        "com.example.third");
    // Not listed.
    PluginTreeFixture::appWithLanguages(applications, "Exactly.app",
                                        {{"fr", 166'666}, {"ja", 166'667}, {"ko", 166'667}});
    PluginTreeFixture::appWithLanguages(applications, "Two.app", {{"fr", 9'000'000}, {"ja", 9'000'000}});
    PluginTreeFixture::appWithLanguages(applications, "Apple.app", threeOf(9'000'000), "com.apple.Safari");
    const QString locked =
        PluginTreeFixture::appWithLanguages(applications, "Locked.app", threeOf(9'000'000));
    tree.unwritable.insert(locked);
    PluginTreeFixture::sparseFile(applications + "/No Resources.app/Contents/MacOS/tool", 10);
    const QString sealed =
        PluginTreeFixture::appWithLanguages(applications, "Sealed.app", threeOf(9'000'000));
    PluginTreeFixture::sparseFile(sealed + "/Contents/_CodeSignature/CodeResources", 10);
    PluginTreeFixture::appWithLanguages(applications + "/Vendor", "Nested.app", threeOf(9'000'000));
    PluginTreeFixture::appWithLanguages(applications, "Foo.APP", threeOf(9'000'000));
    PluginTreeFixture::appWithLanguages(applications, ".Hidden.app", threeOf(9'000'000));
    const QString elsewhere =
        PluginTreeFixture::appWithLanguages(tree.path("elsewhere"), "Real.app", threeOf(9'000'000));
    ASSERT_TRUE(QFile::link(elsewhere, applications + "/Linked.app"));
    // Kept languages alone never list an application.
    PluginTreeFixture::appWithLanguages(
        applications, "Kept.app", {{"en", 9'000'000}, {"pl", 9'000'000}, {"Base", 9'000'000}, {"fr", 10}});

    const auto apps = AppLanguagePruner::performScan(tree.prunerEnvironment());
    // A damaged Info.plist declares nothing, so its bundle is listed.
    EXPECT_EQ(names(apps),
              (QStringList{"Home App", "Utility", "Corrupt Info", "Third Party", "Just Enough"}));
    for (const PrunableApp& app : apps)
        EXPECT_EQ(app.prunableLanguages.size(), 3) << app.name.toStdString();
    EXPECT_EQ(apps.back().totalBytes, 500'001);
    EXPECT_EQ(apps[1].id, applications + "/Utilities/Utility.app");

    // The system folder is judged on the path the user knows.
    const QString bundle = applications + "/Utility.app";
    PluginTreeFixture::appWithLanguages(applications, "Utility.app", threeOf(9'000'000));
    EXPECT_FALSE(
        AppLanguagePruner::isCandidate("/System/Applications/Utility.app", bundle, tree.prunerEnvironment()));
    EXPECT_TRUE(
        AppLanguagePruner::isCandidate("/Applications/Utility.app", bundle, tree.prunerEnvironment()));
}

TEST(AppLanguagePrunerTest, NamesAndCountsTheFoldersThatStayAndGo)
{
    PluginTreeFixture tree;
    const QString app =
        PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Editor.app",
                                            {{"en", 1}, {"fr", 200'000}, {"Base", 1}, {"ja", 200'000}});
    // Hidden files are not counted, but a hidden folder is still a language folder.
    PluginTreeFixture::sparseFile(app + "/Contents/Resources/ja.lproj/.cache", 5'000'000);
    PluginTreeFixture::sparseFile(app + "/Contents/Resources/.ko.lproj/Localizable.strings", 200'000);
    PluginTreeFixture::sparseFile(app + "/Contents/Resources/Other.bundle/x", 9'000'000);
    ASSERT_TRUE(QFile::link(tree.path("nowhere"), app + "/Contents/Resources/ru.lproj"));
    tree.preferred = {"de"};

    const auto apps = AppLanguagePruner::performScan(tree.prunerEnvironment());
    ASSERT_EQ(apps.size(), 1u);
    QStringList kept = apps[0].keptLanguages;
    kept.sort();
    EXPECT_EQ(kept, (QStringList{"Base", "en"}));
    EXPECT_EQ(apps[0].prunableLanguages.size(), 4);
    // A link counts as the link, never followed.
    EXPECT_EQ(apps[0].totalBytes, 600'000 + QString(tree.path("nowhere")).toUtf8().size());
}

TEST(AppLanguagePrunerTest, AnUnreadableFolderCountsNothingButStillCounts)
{
    PluginTreeFixture tree;
    const QString app = PluginTreeFixture::appWithLanguages(
        tree.system("Applications"), "Editor.app", {{"fr", 300'000}, {"ja", 300'000}, {"ko", 1'000}});
    const QByteArray locked = QFile::encodeName(app + "/Contents/Resources/ko.lproj");
    ASSERT_EQ(::chmod(locked.constData(), 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path("")).constData(), 0755), 0);
    const AppLanguagePrunerEnvironment environment = tree.prunerEnvironment();
    // Root reads everything, so the scan runs as nobody in a child of its own.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(3);
        const auto apps = AppLanguagePruner::performScan(environment);
        ::_exit(apps.size() == 1 && apps[0].totalBytes == 600'000 && apps[0].prunableLanguages.size() == 3
                    ? 0
                    : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::chmod(locked.constData(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(AppLanguagePrunerTest, ScansSelectEverythingAndPrunesToTheTrash)
{
    PluginTreeFixture tree;
    const QString big =
        PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Big.app", threeOf(1'000'000));
    PluginTreeFixture::sparseFile(big + "/Contents/Resources/fr.lproj/.hidden", 7'000);
    const QString small =
        PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Small.app", threeOf(200'000));
    AppLanguagePruner pruner(tree.prunerEnvironment());

    pruner.scan();
    EXPECT_TRUE(pruner.isScanning());
    ASSERT_TRUE(waitUntil([&] { return finished(pruner); }));
    ASSERT_EQ(names(pruner.apps()), (QStringList{"Big", "Small"}));
    EXPECT_EQ(pruner.selectedAppIDs(), (QSet<QString>{big, small}));

    // Only the selected application goes; a folder the Trash refuses stays and is not counted.
    pruner.setSelected(small, false);
    tree.refusingTrash.refused.insert(big + "/Contents/Resources/ko.lproj");
    pruner.pruneSelected();
    EXPECT_TRUE(pruner.isPruning());
    EXPECT_FALSE(pruner.actionMessage().has_value());
    ASSERT_TRUE(waitUntil([&] { return finished(pruner); }));
    EXPECT_EQ(tree.trashed(), (QStringList{"fr.lproj", "ja.lproj"}));
    EXPECT_TRUE(PluginTreeFixture::present(tree.home(".local/share/Trash/files/fr.lproj/.hidden")));
    EXPECT_TRUE(PluginTreeFixture::present(big + "/Contents/Resources/ko.lproj"));
    EXPECT_TRUE(PluginTreeFixture::present(small + "/Contents/Resources/fr.lproj"));
    EXPECT_EQ(tree.sounds, 1);
    // The rescan kept the result line and selected everything again.
    EXPECT_EQ(pruner.actionMessage(), freedText(2'000'000));
    EXPECT_EQ(names(pruner.apps()), QStringList{"Small"});
    EXPECT_EQ(pruner.selectedAppIDs(), QSet<QString>{small});

    // The next scan the user starts clears it.
    pruner.scan();
    EXPECT_FALSE(pruner.actionMessage().has_value());
    ASSERT_TRUE(waitUntil([&] { return finished(pruner); }));
    EXPECT_EQ(tree.sounds, 1);

    // An empty selection still prunes: nothing, and says so.
    pruner.setSelectedAppIDs({});
    pruner.pruneSelected();
    ASSERT_TRUE(waitUntil([&] { return finished(pruner) && pruner.actionMessage().has_value(); }));
    EXPECT_EQ(pruner.actionMessage(), freedText(0));
    EXPECT_TRUE(PluginTreeFixture::present(small + "/Contents/Resources/fr.lproj"));
}

TEST(AppLanguagePrunerTest, PruningMovesOnlyTheFoldersTheScanListedByTheirBytesAsTheyWere)
{
    PluginTreeFixture tree;
    const QString app = PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Big.app",
                                                            {{"fr", 400'000}, {"ja", 500'000}, {"ko", 600'000}});
    // A folder whose name is not UTF-8, listed and moved by its bytes.
    const QByteArray resources = QFile::encodeName(app + "/Contents/Resources");
    const QByteArray odd = resources + "/x\xff.lproj";
    ASSERT_EQ(::mkdir(odd.constData(), 0755), 0);
    OddNames::writeFile(odd, "Localizable.strings", QByteArray(300'000, 'o'));
    const auto apps = AppLanguagePruner::performScan(tree.prunerEnvironment());
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].totalBytes, 1'800'000);

    // After the scan: the odd name's U+FFFD-form sibling appears, and "ko" is replaced by
    // another folder under the same name.
    const QByteArray sibling = resources + "/x\xef\xbf\xbd.lproj";
    ASSERT_EQ(::mkdir(sibling.constData(), 0755), 0);
    OddNames::writeFile(sibling, "Localizable.strings", QByteArray(200'000, 's'));
    QDir(app + "/Contents/Resources/ko.lproj").removeRecursively();
    PluginTreeFixture::sparseFile(app + "/Contents/Resources/ko.lproj/Localizable.strings", 600'000);
    const QStringList before = test::byteListing(tree.system("Applications"));

    const std::int64_t freed = AppLanguagePruner::prune(apps, *tree.prunerEnvironment().trash);
    const QStringList gone = test::linesGone(before, test::byteListing(tree.system("Applications")));
    const auto file = [](const QString& path, const QByteArray& contents) {
        return "f " + path + " " + QString::number(contents.size()) + " " +
               QString::fromLatin1(QCryptographicHash::hash(contents, QCryptographicHash::Sha256).toHex());
    };
    EXPECT_EQ(gone, (QStringList{
                        "d Big.app/Contents/Resources/fr.lproj",
                        "d Big.app/Contents/Resources/ja.lproj",
                        "d bytes:Big.app/Contents/Resources/x%FF.lproj",
                        file("Big.app/Contents/Resources/fr.lproj/Localizable.strings", QByteArray(400'000, '\0')),
                        file("Big.app/Contents/Resources/ja.lproj/Localizable.strings", QByteArray(500'000, '\0')),
                        file("bytes:Big.app/Contents/Resources/x%FF.lproj/Localizable.strings",
                             QByteArray(300'000, 'o')),
                    }));
    EXPECT_EQ(freed, test::listedFileBytes(gone));
    EXPECT_EQ(OddNames::contentsOf(sibling + "/Localizable.strings"), QByteArray(200'000, 's'));
    // The fixture's clean-up goes by text and cannot reach a name that is not UTF-8.
    platform::FileRemover::emptyDirectory(tree.system("Applications"));
    platform::FileRemover::emptyDirectory(tree.home(".local/share/Trash"));
}

TEST(AppLanguagePrunerTest, IgnoresASecondScanOrPruneWhileOneRuns)
{
    PluginTreeFixture tree;
    PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Big.app", threeOf(1'000'000));
    AppLanguagePruner pruner(tree.prunerEnvironment());
    pruner.scan();
    ASSERT_TRUE(waitUntil([&] { return finished(pruner); }));

    tree.scanGate.close();
    pruner.scan();
    ASSERT_TRUE(waitUntil([&] { return tree.scanGate.passes() == 2; }));
    int changes = 0;
    QObject::connect(&pruner, &AppLanguagePruner::changed, [&changes] { ++changes; });
    pruner.scan();
    EXPECT_EQ(changes, 0);
    tree.scanGate.open();
    ASSERT_TRUE(waitUntil([&] { return finished(pruner); }));
    spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(tree.scanGate.passes(), 2);

    tree.gate.close();
    pruner.pruneSelected();
    ASSERT_TRUE(waitUntil([&] { return tree.gate.passes() == 1; }));
    changes = 0;
    pruner.pruneSelected();
    EXPECT_EQ(changes, 0);
    tree.gate.open();
    ASSERT_TRUE(waitUntil([&] { return finished(pruner) && pruner.actionMessage().has_value(); }));
    EXPECT_EQ(tree.gate.passes(), 3);
    EXPECT_EQ(tree.sounds, 1);
    EXPECT_EQ(pruner.actionMessage(), freedText(3'000'000));
}

TEST(AppLanguagePrunerTest, DropsAScanWhosePrunerIsGone)
{
    PluginTreeFixture tree;
    PluginTreeFixture::appWithLanguages(tree.system("Applications"), "Big.app", threeOf(1'000'000));
    tree.scanGate.close();
    {
        AppLanguagePruner pruner(tree.prunerEnvironment());
        pruner.scan();
        ASSERT_TRUE(waitUntil([&] { return tree.scanGate.passes() == 1; }));
    }
    tree.scanGate.open();
    spinFor(std::chrono::milliseconds(100));
    zelvix::platform::workThreadPool().waitForDone();
}
