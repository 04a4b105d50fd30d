#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "RecordingPermissionRequests.h"
#include "preferences/Settings.h"
#include "SettingsScreenServices.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

using QuickItemSearch::findItem;

const QString kWelcomeView = QStringLiteral("qrc:/zelvix/qml/settings/WelcomeView.qml");

class WelcomeViewScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        m_saved = SettingsScreenServices::shared();
        SettingsScreenServices::shared().permissions = m_requests;
        Settings::shared().setLanguage(AppLanguage::english);
    }
    void TearDown() override { SettingsScreenServices::shared() = m_saved; }

    QQuickItem* item(test::QmlLoadChecker& checker, const char* name)
    {
        QQuickItem* found = findItem(checker.root(), QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void expectNoWarnings(const test::QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
    }

    std::shared_ptr<test::RecordingPermissionRequests> m_requests =
        std::make_shared<test::RecordingPermissionRequests>();
    SettingsScreenServices m_saved;
};

} // namespace

TEST_F(WelcomeViewScreenTest, ChoosingTurnsIntoCustomizingWithThePermissionRows)
{
    m_requests->notification = PermissionState::granted;
    m_requests->fullDiskAccess = false;
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kWelcomeView));
    QQuickItem* root = checker.root();
    EXPECT_EQ(root->property("mode").toString(), QStringLiteral("choosing"));
    EXPECT_DOUBLE_EQ(root->implicitHeight(), 560);
    EXPECT_FALSE(item(checker, "permissionsSection")->isVisible());
    EXPECT_TRUE(item(checker, "welcomeSubtitle")->isVisible());

    QMetaObject::invokeMethod(item(checker, "customizeButton"), "clicked");
    EXPECT_EQ(root->property("mode").toString(), QStringLiteral("customizing"));
    ASSERT_TRUE(test::waitUntil([&] { return root->implicitHeight() == 720; }));
    EXPECT_TRUE(item(checker, "permissionsSection")->isVisible());
    EXPECT_FALSE(item(checker, "welcomeSubtitle")->isVisible());
    EXPECT_FALSE(item(checker, "customizeButton")->isVisible());

    // The states probed when the screen was shown: notifications granted, Full Disk Access
    // denied, automation not asked yet.
    EXPECT_TRUE(item(checker, "notificationsPermissionGranted")->isVisible());
    EXPECT_FALSE(item(checker, "notificationsPermissionAllow")->isVisible());
    EXPECT_TRUE(item(checker, "fullDiskAccessPermissionDenied")->isVisible());
    EXPECT_TRUE(item(checker, "fullDiskAccessPermissionAllow")->isVisible());
    EXPECT_TRUE(item(checker, "automationPermissionAllow")->isVisible());
    EXPECT_FALSE(item(checker, "automationPermissionDenied")->isVisible());

    // The host resets the mode when the screen finishes.
    root->setProperty("mode", QStringLiteral("choosing"));
    ASSERT_TRUE(test::waitUntil([&] { return root->implicitHeight() == 560; }));
    expectNoWarnings(checker);
}

TEST_F(WelcomeViewScreenTest, WithoutPrivacyGrantsOneLineTakesThePlaceOfTheirRows)
{
    m_requests->privacyGrants = false;
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kWelcomeView));
    QMetaObject::invokeMethod(item(checker, "customizeButton"), "clicked");
    ASSERT_TRUE(test::waitUntil([&] { return item(checker, "permissionsSection")->isVisible(); }));
    EXPECT_TRUE(item(checker, "notificationsPermission")->isVisible());
    EXPECT_FALSE(item(checker, "automationPermission")->isVisible());
    EXPECT_FALSE(item(checker, "fullDiskAccessPermission")->isVisible());
    QQuickItem* line = item(checker, "privacyGrantsUnavailable");
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->property("text").toString(),
              QStringLiteral("Automation, Full Disk Access: not available on this system"));
    expectNoWarnings(checker);
}

TEST_F(WelcomeViewScreenTest, ContinueWithEverythingEnabledFiresAllThreeRequestsAndFinishes)
{
    test::QmlLoadChecker checker;
    ASSERT_TRUE(checker.load(kWelcomeView));
    QSignalSpy finished(checker.root(), SIGNAL(finished()));
    const qsizetype probes = m_requests->calls().size();
    QMetaObject::invokeMethod(item(checker, "continueWithEverythingButton"), "clicked");
    EXPECT_EQ(finished.size(), 1);
    ASSERT_TRUE(
        test::waitUntil([&] { return m_requests->calls().contains(QStringLiteral("requestAutomation")); }));
    const QStringList calls = m_requests->calls().mid(probes);
    for (const char* call : {"requestNotifications", "requestAutomation", "openFullDiskAccess"})
        EXPECT_TRUE(calls.contains(QLatin1String(call))) << call;
    expectNoWarnings(checker);
}

TEST_F(WelcomeViewScreenTest, InCustomizingBothButtonsOnlyFinish)
{
    for (const char* button : {"continueButton", "skipButton"}) {
        test::QmlLoadChecker checker;
        ASSERT_TRUE(checker.load(kWelcomeView));
        checker.root()->setProperty("mode", QStringLiteral("customizing"));
        checker.settle(20);
        QSignalSpy finished(checker.root(), SIGNAL(finished()));
        const QStringList before = m_requests->calls();
        QMetaObject::invokeMethod(item(checker, button), "clicked");
        checker.settle(50);
        EXPECT_EQ(finished.size(), 1) << button;
        EXPECT_EQ(m_requests->calls(), before) << button;
        expectNoWarnings(checker);
    }
}

// The card "what this app does" is read before anything is asked: in every language the
// choosing page is tall enough to show it whole above the buttons (English keeps 560 pt), and
// never taller than the customizing page.
TEST_F(WelcomeViewScreenTest, TheChoosingPageShowsItsCardWholeInEveryLanguage)
{
    for (AppLanguage language : AppLanguages::allCases) {
        SCOPED_TRACE(AppLanguages::rawValue(language).toStdString());
        Settings::shared().setLanguage(language);
        test::QmlLoadChecker checker;
        ASSERT_TRUE(checker.load(kWelcomeView));
        QQuickItem* root = checker.root();
        test::QmlLoadChecker::settle(50);
        root->setHeight(root->implicitHeight());
        test::QmlLoadChecker::settle(50);
        QQuickItem* card = item(checker, "welcomeScopeCard");
        QQuickItem* scroller = item(checker, "welcomeScroller");
        ASSERT_TRUE(card && scroller);
        const QRectF cardArea = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        const QRectF view = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->height()));
        EXPECT_LE(cardArea.bottom(), view.bottom() + 0.5) << "card " << cardArea.bottom() << ", view " << view.bottom();
        EXPECT_GE(root->implicitHeight(), 560);
        EXPECT_LE(root->implicitHeight(), 720);
        if (language == AppLanguage::english)
            EXPECT_DOUBLE_EQ(root->implicitHeight(), 560);
        expectNoWarnings(checker);
    }
    Settings::shared().setLanguage(AppLanguage::english);
}
