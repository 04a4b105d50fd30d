/*
 * Drives the onboarding view model through attempts to install the cleanup daemon, with a scripted
 * helper access in place of the installer; the last test uses the real installer classes over a
 * temporary folder. Where an installation starts, the tests wait for a signal, a state or a
 * setting, because its outcome arrives after grant() has returned. hold() before grant() and
 * release() after it frame the time in which the installation is under way. Success shows as
 * autoPurgeEnabled turned on and, while the model lives, the granted signal; failure shows as an
 * error message with the setting left off.
 */
#include "EventWait.h"
#include "OnboardingViewModel.h"
#include "settings/HelperClientAccess.h"
#include "HelperProtocol.h"
#include "HelperSystemLocations.h"
#include "fake/FakeToolRunner.h"
#include "ScriptedHelperAccess.h"
#include "TemporarySettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

class OnboardingViewModelTest : public ::testing::Test
{
protected:
    // The expected messages below are English literals, so the language is fixed before each test.
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }

    SettingsScreenServices services() const
    {
        // Shares ownership of the helper, so the test scripts and inspects the same object that
        // the view model is given.
        SettingsScreenServices result;
        result.helper = m_helper;
        return result;
    }

    // Declared before m_helper, whose initializer needs the folder's path; being destroyed in
    // reverse order, the folder also outlives the fixture's own hold on the helper.
    QTemporaryDir m_folder;
    std::shared_ptr<test::ScriptedHelperAccess> m_helper =
        std::make_shared<test::ScriptedHelperAccess>(m_folder.path() + QStringLiteral("/helper.plist"));
    test::TemporarySettings m_store;
};

} // namespace

TEST_F(OnboardingViewModelTest, ASuccessfulGrantTurnsCleanupOnAndCallsOnGrant)
{
    OnboardingViewModel model(m_store.settings(), services());
    QSignalSpy granted(&model, &OnboardingViewModel::granted);
    QSignalSpy finished(&model, &OnboardingViewModel::installationFinished);
    // Held before grant(), so the installing state can be checked without racing the end of the
    // installation.
    m_helper->hold();
    model.grant();
    EXPECT_TRUE(model.isInstalling());
    EXPECT_FALSE(model.hasErrorMessage());
    // A second press while the spinner shows has no effect.
    model.grant();
    m_helper->release();
    ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; }));

    // Two presses gave one call: the second grant() came while the first was still installing and
    // was dropped.
    EXPECT_EQ(m_helper->installCalls, 1);
    EXPECT_EQ(granted.size(), 1);
    EXPECT_TRUE(m_store.settings().autoPurgeEnabled());
    EXPECT_EQ(m_store.stored(QStringLiteral("autoPurgeEnabled")), QVariant(true));
    EXPECT_FALSE(model.isInstalling());
    EXPECT_FALSE(model.hasErrorMessage());
    // Onboarding's own completion flag is the host's to set.
    EXPECT_FALSE(m_store.settings().hasCompletedOnboarding());
}

TEST_F(OnboardingViewModelTest, FailuresShowTheirTextsAndChangeNothing)
{
    // A null message means that the expected text is the error's own description() and not a
    // literal from this table.
    const struct
    {
        const char* name;
        std::function<void()> failure;
        const char* message;
    } cases[] = {
        {"cancelled", [] { throw PrivilegedActionError::userCancelled(); },
         "Authorization cancelled — you can try again later."},
        {"refused", [] { throw PrivilegedActionError::notAuthorized(); }, nullptr},
        {"script failed",
         [] { throw PrivilegedActionError::scriptFailed(QStringLiteral("cp: No space left")); },
         "cp: No space left"},
    };
    for (const auto& c : cases) {
        // Each case starts with cleanup off, so finding it on afterwards could only be the work of
        // this grant.
        m_store.settings().setAutoPurgeEnabled(false);
        m_helper->failure = c.failure;
        OnboardingViewModel model(m_store.settings(), services());
        QSignalSpy granted(&model, &OnboardingViewModel::granted);
        QSignalSpy finished(&model, &OnboardingViewModel::installationFinished);
        model.grant();
        // installationFinished comes after failures too, unlike granted, so waiting for it makes
        // the check that granted stayed silent meaningful.
        ASSERT_TRUE(test::waitUntil([&] { return finished.size() == 1; })) << c.name;

        EXPECT_TRUE(granted.isEmpty()) << c.name;
        EXPECT_FALSE(model.isInstalling()) << c.name;
        EXPECT_FALSE(m_store.settings().autoPurgeEnabled()) << c.name;
        EXPECT_TRUE(model.hasErrorMessage()) << c.name;
        const QString expected =
            c.message ? QString::fromUtf8(c.message) : PrivilegedActionError::notAuthorized().description();
        EXPECT_EQ(model.errorMessage(), expected) << c.name;
    }
}

TEST_F(OnboardingViewModelTest, MissingResourcesStopBeforeInstallingAndTheNextAttemptClearsTheMessage)
{
    // Without resources the attempt ends inside grant(): the message is there at once, the
    // installing state never changes and the installer is not called, so nothing has to be waited
    // for.
    m_helper->resources.reset();
    OnboardingViewModel model(m_store.settings(), services());
    QSignalSpy installing(&model, &OnboardingViewModel::isInstallingChanged);
    model.grant();
    EXPECT_EQ(model.errorMessage(), QStringLiteral("The daemon isn't bundled with this app."));
    EXPECT_TRUE(installing.isEmpty());
    EXPECT_EQ(m_helper->installCalls, 0);

    // The button can be pressed again; an attempt that finds the files clears the message.
    m_helper->resources =
        test::ScriptedHelperAccess::Resources{QStringLiteral("/b/h"), QStringLiteral("/b/p")};
    m_helper->hold();
    model.grant();
    EXPECT_TRUE(model.isInstalling());
    EXPECT_FALSE(model.hasErrorMessage());
    m_helper->release();
    ASSERT_TRUE(test::waitUntil([&] { return !model.isInstalling(); }));
}

TEST_F(OnboardingViewModelTest, AnInstallationOutlivesTheScreen)
{
    // Held by pointer so that the model can be destroyed in the middle of an installation.
    auto model = std::make_unique<OnboardingViewModel>(m_store.settings(), services());
    m_helper->hold();
    model->grant();
    // "Later" closes the screen while the installation goes on.
    model.reset();
    m_helper->release();
    // The model and its signals are gone, so the setting itself is polled; it must be written
    // without the model's help.
    ASSERT_TRUE(test::waitUntil([&] { return m_store.settings().autoPurgeEnabled(); }));
}

TEST_F(OnboardingViewModelTest, AnInstalledDaemonSucceedsAtOnceWithoutAPrompt)
{
    // Anything handed to pkexec would be recorded here, and answered as a dismissed dialog.
    platform::FakeToolRunner runner;
    HelperInstallLayout layout = HelperInstallLayout::system();
    layout.root = m_folder.path();
    // Installed: the package's socket unit is there.
    const QString unit = layout.map(HelperSystemLocations::socketUnitPaths().last());
    QDir().mkpath(QFileInfo(unit).path());
    // Opening for writing creates an empty file, which is enough here because the unit's presence
    // alone is to count as installed.
    QFile(unit).open(QIODevice::WriteOnly);

    SettingsScreenServices withClient;
    withClient.helper =
        std::make_shared<HelperClientAccess>(HelperInstaller(runner, layout), QStringLiteral(ZELVIX_BUNDLE_RESOURCES_DIR));
    OnboardingViewModel model(m_store.settings(), withClient);
    QSignalSpy granted(&model, &OnboardingViewModel::granted);
    model.grant();
    // Checked before the wait, so an immediate error is printed as its text and not as a timeout.
    ASSERT_FALSE(model.hasErrorMessage()) << qPrintable(model.errorMessage());
    ASSERT_TRUE(test::waitUntil([&] { return granted.size() == 1; }));
    EXPECT_TRUE(runner.requests().empty());
    EXPECT_TRUE(m_store.settings().autoPurgeEnabled());
}
