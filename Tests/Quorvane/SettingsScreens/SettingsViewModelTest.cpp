/*
 * Drives the settings view model without any screen, over a store of its own in a temporary
 * folder. One test changes the helper's marker file behind the model's back and expects the next
 * store write to reveal it; the other moves the language from both sides, through the model and
 * through the store.
 */
#include "SettingsViewModel.h"
#include "ScriptedHelperAccess.h"
#include "TemporarySettings.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

TEST(SettingsViewModelTest, AsksWhetherTheDaemonIsInstalledWheneverTheStoreChanges)
{
    QTemporaryDir folder;
    const QString marker = folder.path() + QStringLiteral("/helper.plist");
    test::TemporarySettings store;
    SettingsScreenServices services;
    services.helper = std::make_shared<test::ScriptedHelperAccess>(marker);
    SettingsViewModel viewModel(store.settings(), services);
    EXPECT_FALSE(viewModel.helperInstalled());

    QSignalSpy changed(&viewModel, &SettingsViewModel::helperInstalledChanged);
    // Creating the marker notifies nobody. The unrelated setting written next is what makes the
    // model ask the helper again.
    QFile(marker).open(QIODevice::WriteOnly);
    store.settings().setQuietModeEnabled(false);
    EXPECT_TRUE(viewModel.helperInstalled());
    EXPECT_EQ(changed.size(), 1);

    QFile::remove(marker);
    store.settings().setAutoPurgeEnabled(false);
    EXPECT_FALSE(viewModel.helperInstalled());
    EXPECT_EQ(changed.size(), 2);
}

TEST(SettingsViewModelTest, TheLanguagePickerSelectsAndFollowsTheStoredLanguage)
{
    test::TemporarySettings store;
    SettingsViewModel viewModel(store.settings(), SettingsScreenServices{});
    QSignalSpy changed(&viewModel, &SettingsViewModel::languageIndexChanged);
    EXPECT_EQ(viewModel.languageIndex(), 0);
    viewModel.selectLanguage(1);
    EXPECT_EQ(store.settings().language(), AppLanguage::polish);
    EXPECT_EQ(store.stored(QStringLiteral("language")), QVariant(QStringLiteral("pl")));
    EXPECT_EQ(viewModel.languageIndex(), 1);
    EXPECT_EQ(changed.size(), 1);
    // Seven languages make 0 to 6 the valid indexes, so 7 and -1 lie just outside and must leave
    // Polish stored.
    viewModel.selectLanguage(7);
    viewModel.selectLanguage(-1);
    EXPECT_EQ(store.settings().language(), AppLanguage::polish);
    store.settings().setLanguage(AppLanguage::french);
    EXPECT_EQ(viewModel.languageIndex(), 6);
}
