#include "DashboardStateStandIn.h"
#include "EventWait.h"
#include "GuardControllerStandIn.h"
#include "MenuBarPopup.h"
#include "QmlLoadChecker.h"
#include "preferences/Settings.h"

#include <QQuickItem>
#include <QQuickView>

#include <gtest/gtest.h>

using namespace zelvix;

// The window's screens are loaded before the click, in the background, and nothing else is
// built: the opening then makes the same window with the objects the owner handed over, and
// after every closing the next opening is prepared again in a fresh engine.
TEST(MenuBarPopupTest, APreparedWindowOpensAsAnyOtherAndIsPreparedAgainAfterClosing)
{
    Settings::shared().setLanguage(AppLanguage::english);
    Settings::shared().setHasSeenWelcomeScreen(true);
    Settings::shared().setHasCompletedOnboarding(true);
    DashboardStateStandIn viewModel;
    viewModel.fillLiveFigures();
    GuardControllerStandIn guard;
    guard.dashboard()->setSystemIntegrityReport(SystemIntegrityReport());
    test::QmlLoadChecker checker;

    MenuBarPopup popup(nullptr);
    popup.setWindowObject(QStringLiteral("viewModel"), &viewModel);
    popup.setWindowObject(QStringLiteral("guardController"), &guard);
    EXPECT_FALSE(popup.isPrepared());
    popup.prepare();
    EXPECT_EQ(popup.view(), nullptr) << "preparing builds no window";
    ASSERT_TRUE(test::waitUntil([&] { return popup.isPrepared(); }));
    EXPECT_FALSE(popup.isOpen());

    for (const char* opening : {"first", "second"}) {
        SCOPED_TRACE(opening);
        popup.open();
        ASSERT_NE(popup.view(), nullptr);
        QQuickItem* root = popup.view()->rootObject();
        ASSERT_NE(root, nullptr) << "the window loaded";
        EXPECT_EQ(root->objectName(), QStringLiteral("menuBarWindow"));
        EXPECT_EQ(root->property("viewModel").value<QObject*>(), &viewModel);
        EXPECT_EQ(root->property("guardController").value<QObject*>(), &guard);
        EXPECT_NE(root->findChild<QObject*>(QStringLiteral("mainScreen")), nullptr);
        // The scene holds what the loaded screens were kept for; nothing is held twice.
        EXPECT_FALSE(popup.isPrepared());
        ASSERT_TRUE(test::waitUntil([&] { return popup.view()->isExposed(); }));

        popup.close();
        ASSERT_TRUE(test::waitUntil([&] { return popup.view() == nullptr; }));
        EXPECT_TRUE(test::waitUntil([&] { return popup.isPrepared(); })) << "the next opening is prepared";
    }
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}
