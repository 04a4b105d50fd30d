// The extensions manager over fixture plug-in folders: what is listed, how it is measured and
// ordered, and moving one to a fixture Trash.

#include "apps/ExtensionsManager.h"
#include "EventWait.h"
#include "InLanguage.h"
#include "PluginTreeFixture.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

struct Listed
{
    QString name;
    ExtensionCategory category;
    qint64 sizeBytes;
    bool operator==(const Listed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Listed& item)
{
    return out << item.name.toStdString() << " " << ExtensionCategories::rawValue(item.category).toStdString()
               << " " << item.sizeBytes;
}

std::vector<Listed> listed(const std::vector<ExtensionItem>& items)
{
    std::vector<Listed> list;
    for (const ExtensionItem& item : items)
        list.push_back({item.name, item.category, item.sizeBytes});
    return list;
}

} // namespace

TEST(ExtensionsManagerTest, TableHoldsNineteenFoldersInScanOrder)
{
    const platform::HostPaths paths("/", "/home/ann");
    const auto table = ExtensionsManager::folderTable(paths);
    ASSERT_EQ(table.size(), 19u);
    EXPECT_EQ(table.front().second, "/Library/Audio/Plug-Ins/VST");
    EXPECT_EQ(table[4].second, "/Library/Audio/Plug-Ins/HAL");
    EXPECT_EQ(table[8].second, "/home/ann/Library/Audio/Plug-Ins/CLAP");
    EXPECT_EQ(table[9],
              std::make_pair(ExtensionCategory::preferencePane, QString("/Library/PreferencePanes")));
    EXPECT_EQ(table[16],
              std::make_pair(ExtensionCategory::finderService, QString("/home/ann/Library/Services")));
    EXPECT_EQ(table.back(),
              std::make_pair(ExtensionCategory::mailPlugin, QString("/home/ann/Library/Mail/Bundles")));
    EXPECT_EQ(ExtensionsManager::allowedExtensions().size(), 10);
}

TEST(ExtensionsManagerTest, ListsAllowedExtensionsByFolderLargestFirst)
{
    PluginTreeFixture tree;
    // Capitals count; the folder decides the category.
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/VST3/Strings.VST3/Contents/lib.so"),
                                  9'000);
    PluginTreeFixture::sparseFile(tree.home("Library/QuickLook/Resize.workflow/Contents/document.wflow"),
                                  7'000);
    // Equal sizes keep table order: the system folder before the user's.
    PluginTreeFixture::sparseFile(tree.home("Library/Audio/Plug-Ins/VST/Echo.vst/Contents/echo"), 5'000);
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/VST/Delay.vst/Contents/delay"), 5'000);
    PluginTreeFixture::sparseFile(tree.system("Library/PreferencePanes/Tablet.prefPane/Contents/tablet"),
                                  5'000);
    // A plain file measures its own length; an empty bundle 0, and is listed.
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/CLAP/Granular.clap"), 1'234);
    QDir().mkpath(tree.home("Library/Mail/Bundles/Empty.mailbundle"));
    // Hidden files inside a bundle are not counted; hidden entries of a folder are listed.
    PluginTreeFixture::sparseFile(tree.system("Library/Spotlight/Index.mdimporter/Contents/.cache"), 80'000);
    PluginTreeFixture::sparseFile(tree.system("Library/Spotlight/Index.mdimporter/Contents/MacOS/index"),
                                  300);
    PluginTreeFixture::sparseFile(tree.home("Library/Services/.Quiet.service/Contents/x"), 200);
    // Other extensions, also in the HAL folder, are never listed.
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/HAL/Loopback.driver/Contents/x"),
                                  90'000);
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/HAL/Virtual.plugin/Contents/x"),
                                  90'000);
    PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/HAL/Mixer.component/Contents/x"), 400);
    PluginTreeFixture::sparseFile(tree.home("Library/Audio/Plug-Ins/VST3/readme.txt"), 90'000);
    PluginTreeFixture::sparseFile(tree.home("Library/Audio/Plug-Ins/HAL/User.component/Contents/x"), 90'000);

    const std::vector<Listed> expected{
        {"Strings", ExtensionCategory::audioPlugin, 9'000},
        {"Resize", ExtensionCategory::quickLook, 7'000},
        {"Delay", ExtensionCategory::audioPlugin, 5'000},
        {"Echo", ExtensionCategory::audioPlugin, 5'000},
        {"Tablet", ExtensionCategory::preferencePane, 5'000},
        {"Granular", ExtensionCategory::audioPlugin, 1'234},
        {"Mixer", ExtensionCategory::audioPlugin, 400},
        {"Index", ExtensionCategory::spotlight, 300},
        {".Quiet", ExtensionCategory::finderService, 200},
        {"Empty", ExtensionCategory::mailPlugin, 0},
    };
    const auto items = ExtensionsManager::performScan(tree.paths());
    EXPECT_EQ(listed(items), expected);
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.front().path, tree.system("Library/Audio/Plug-Ins/VST3/Strings.VST3"));
    EXPECT_EQ(items.front().id, items.front().path);

    EXPECT_TRUE(
        ExtensionsManager::performScan(platform::HostPaths(tree.path("none"), tree.path("nobody"))).empty());
}

TEST(ExtensionsManagerTest, MovesToTheTrashAndRescans)
{
    const InLanguage polish(AppLanguage::polish);
    PluginTreeFixture tree;
    const QString big =
        PluginTreeFixture::sparseFile(tree.system("Library/QuickLook/Big.qlgenerator"), 9'000);
    PluginTreeFixture::sparseFile(tree.home("Library/QuickLook/Small.qlgenerator"), 10);
    ExtensionsManager manager(tree.extensionsEnvironment());
    manager.scan();
    EXPECT_TRUE(manager.isScanning());
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
    ASSERT_EQ(manager.items().size(), 2u);
    const ExtensionItem item = manager.items().front();

    tree.gate.close();
    manager.trashItem(item);
    EXPECT_TRUE(manager.isRemoving());
    ASSERT_TRUE(waitUntil([&] { return tree.gate.passes() == 1; }));
    // A second move while one runs changes nothing and says nothing.
    int changes = 0;
    QObject::connect(&manager, &ExtensionsManager::changed, [&changes] { ++changes; });
    manager.trashItem(manager.items().back());
    EXPECT_EQ(changes, 0);
    tree.gate.open();

    ASSERT_TRUE(waitUntil([&] { return !manager.isRemoving(); }));
    // The message is set once the rescan has started, and stays through it.
    EXPECT_TRUE(manager.isScanning());
    EXPECT_EQ(manager.actionMessage(), QString("Przeniesiono do Kosza: Big"));
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
    EXPECT_EQ(manager.actionMessage(), QString("Przeniesiono do Kosza: Big"));
    EXPECT_FALSE(manager.actionFailed());
    EXPECT_EQ(tree.trashed(), QStringList{"Big.qlgenerator"});
    EXPECT_FALSE(PluginTreeFixture::present(big));
    ASSERT_EQ(manager.items().size(), 1u);
    EXPECT_EQ(tree.gate.passes(), 1);
    EXPECT_EQ(tree.sounds, 1);

    manager.scan();
    EXPECT_FALSE(manager.actionMessage().has_value());
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
}

TEST(ExtensionsManagerTest, ARefusedMoveKeepsTheItemAndSaysSo)
{
    const InLanguage polish(AppLanguage::polish);
    PluginTreeFixture tree;
    const QString plugin =
        PluginTreeFixture::sparseFile(tree.system("Library/Audio/Plug-Ins/VST/Synth.vst/Contents/x"), 500);
    ExtensionsManager manager(tree.extensionsEnvironment());
    manager.scan();
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
    ASSERT_EQ(manager.items().size(), 1u);

    tree.refusingTrash.refuseAll = true;
    manager.trashItem(manager.items().front());
    ASSERT_TRUE(waitUntil([&] { return !manager.isRemoving(); }));
    EXPECT_EQ(manager.actionMessage(), QString("Błąd: Brak uprawnień do usunięcia Synth"));
    EXPECT_TRUE(manager.actionFailed());
    EXPECT_FALSE(manager.isScanning()) << "no rescan after a refusal";
    EXPECT_EQ(manager.items().size(), 1u);
    EXPECT_TRUE(PluginTreeFixture::present(plugin));
    EXPECT_TRUE(tree.trashed().isEmpty());
    EXPECT_EQ(tree.sounds, 0);
}

TEST(ExtensionsManagerTest, IgnoresASecondScanWhileOneRuns)
{
    PluginTreeFixture tree;
    ExtensionsManager manager(tree.extensionsEnvironment());
    manager.scan();
    int changes = 0;
    QObject::connect(&manager, &ExtensionsManager::changed, [&changes] { ++changes; });
    manager.scan();
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(waitUntil([&] { return !manager.isScanning(); }));
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(manager.items().empty());
}
