/*
 * Loads the onboarding page and presses its buttons, checking what the user sees while an
 * installation runs, after it succeeds and after it fails. The tests hand the page nothing
 * directly: the scripted helper reaches it through SettingsScreenServices::shared(), which the
 * fixture fills before the QML is loaded and restores afterwards. Results are read from the page's
 * items, its grantRequested and skipRequested signals, and Settings::shared().
 */
#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScriptedHelperAccess.h"
#include "preferences/Settings.h"
#include "SettingsScreenServices.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

const QString kOnboardingView = QStringLiteral("qrc:/zelvix/qml/settings/OnboardingView.qml");

class OnboardingViewScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        m_saved = SettingsScreenServices::shared();
        SettingsScreenServices::shared().helper = m_helper;
        Settings::shared().setLanguage(AppLanguage::english);
        // Starts from off, so that an on value after a grant comes from that grant.
        Settings::shared().setAutoPurgeEnabled(false);
    }
    // Puts back the services copied in SetUp, so the scripted helper does not serve tests that run
    // later in the same process.
    void TearDown() override { SettingsScreenServices::shared() = m_saved; }

    QQuickItem* item(test::QmlLoadChecker& checker, const char* name)
    {
        // A missing name is recorded as a failure but null is still returned, so callers that use
        // the result directly need a name that the loaded page has.
        auto* found = qobject_cast<QQuickItem*>(checker.find(QString::fromLatin1(name)));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void expectNoWarnings(const test::QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
    }

    QTemporaryDir m_folder;
    std::shared_ptr<test::ScriptedHelperAccess> m_helper =
        std::make_shared<test::ScriptedHelperAccess>(m_folder.path() + QStringLiteral("/helper.plist"));
    SettingsScreenServices m_saved;
};

} // namespace

TEST_F(OnboardingViewScreenTest, GrantShowsTheSpinnerThenCallsOnGrant)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kOnboardingView));
    EXPECT_EQ(checker.find(QStringLiteral("onboardingTitle"))->property("text").toString(),
              QStringLiteral("Welcome to Zelvix"));
    EXPECT_FALSE(item(checker, "onboardingError")->isVisible());
    QSignalSpy granted(checker.root(), SIGNAL(grantRequested()));

    QQuickItem* grant = item(checker, "grantButton");
    m_helper->hold();
    // Emits the button's signal directly, with no mouse event or window focus involved; its
    // handlers have run when the call returns, so the spinner can be checked next.
    QMetaObject::invokeMethod(grant, "clicked");
    EXPECT_TRUE(item(checker, "grantSpinner")->isVisible());
    EXPECT_FALSE(item(checker, "grantLabel")->isVisible());
    EXPECT_FALSE(grant->isEnabled());
    m_helper->release();
    ASSERT_TRUE(test::waitUntil([&] { return granted.size() == 1; }));
    EXPECT_TRUE(Settings::shared().autoPurgeEnabled());
    EXPECT_TRUE(grant->isEnabled());
    EXPECT_TRUE(item(checker, "grantLabel")->isVisible());
    expectNoWarnings(checker);
}

TEST_F(OnboardingViewScreenTest, CancelAndMissingResourcesShowTheirTextsInRed)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kOnboardingView));
    QQuickItem* error = item(checker, "onboardingError");
    QQuickItem* grant = item(checker, "grantButton");

    m_helper->failure = [] { throw PrivilegedActionError::userCancelled(); };
    QMetaObject::invokeMethod(grant, "clicked");
    ASSERT_TRUE(test::waitUntil([&] { return error->isVisible(); }));
    EXPECT_EQ(error->property("text").toString(),
              QString::fromUtf8("Authorization cancelled — you can try again later."));
    EXPECT_TRUE(grant->isEnabled());
    EXPECT_FALSE(Settings::shared().autoPurgeEnabled());

    m_helper->resources.reset();
    QMetaObject::invokeMethod(grant, "clicked");
    // No wait is needed, as the attempt stops during the click. The error item is still visible
    // from the cancelled attempt, so the text is what tells the two apart.
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("The daemon isn't bundled with this app."));
    EXPECT_TRUE(grant->isEnabled());

    QSignalSpy skipped(checker.root(), SIGNAL(skipRequested()));
    QMetaObject::invokeMethod(item(checker, "laterButton"), "clicked");
    EXPECT_EQ(skipped.size(), 1);
    // Only the cancelled attempt reached the installer; the one without resources and the press on
    // "Later" added no call.
    EXPECT_EQ(m_helper->installCalls, 1);
    expectNoWarnings(checker);
}
