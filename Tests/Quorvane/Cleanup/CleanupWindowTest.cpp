/*
 * Loads the menu bar view's QML and checks when showing the window starts a disk scan and what the
 * bottom bar's title then says. The scan model runs on small functions from the fixture, which
 * report two fixed categories and count each scan. A test loads the QML, calls windowShown() as
 * the window would, and reads the title from the bottom bar item.
 */
#include "DiskScanModel.h"
#include "EventWait.h"
#include "texts/LocalizedKey.h"
#include "MenuBarView.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <atomic>

using namespace zelvix;
using zelvix::test::waitUntil;

namespace {

// The counter is declared before the model whose scan function writes to it, and the checker last,
// so the QML is destroyed first and the counter outlives the model.
class CleanupWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
        // Set before any QML loads, so the view starts from the same settings whatever ran earlier
        // in the process.
        Settings::shared().setHasSeenWelcomeScreen(true);
        Settings::shared().setHasCompletedOnboarding(true);
        DiskScanServices services;
        // A fake scan: one default category of 1.5 MB and one the estimate leaves out.
        services.scan = [this](const DiskScanner::OnCategory& onCategory, const DiskScanner::ShouldStop&) {
            ++scans;
            onCategory(DiskScanCategory{QStringLiteral("caches"), "categoryCaches"_key,
                                        "categoryCachesSubtitle"_key, QStringLiteral("sparkles"),
                                        {DiskScanItem::atPath(QStringLiteral("/h/Library/Caches/a"), 1'500'000)}, true},
                       1);
            onCategory(DiskScanCategory{QStringLiteral("installers"), "categoryInstallers"_key,
                                        "categoryInstallersSubtitle"_key, QStringLiteral("shippingbox"),
                                        {DiskScanItem::atPath(QStringLiteral("/h/Downloads/a.dmg"), 9'000'000)}, false},
                       4);
        };
        // A deletion would report an empty result; the tests here start none.
        services.deleteItems = [](auto&&...) { return DiskScanDeleteResult{}; };
        model = std::make_unique<DiskScanModel>(services);
    }
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }

    QString bottomTitle() const
    {
        QQuickItem* bar = QuickItemSearch::findItem(checker.root(), QStringLiteral("bottomBar"));
        return bar ? bar->property("centerTitle").toString() : QStringLiteral("<no bottom bar>");
    }
    MenuBarView* menuBar() const { return checker.root()->findChild<MenuBarView*>(QStringLiteral("menuBarView")); }

    std::atomic<int> scans = 0;
    std::unique_ptr<DiskScanModel> model;
    test::QmlLoadChecker checker;
};

} // namespace

TEST_F(CleanupWindowTest, TheFirstShowingScansAndTheBottomBarShowsTheEstimate)
{
    ASSERT_TRUE(checker.loadWithProperties(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml"),
                             {{QStringLiteral("diskScanModel"), QVariant::fromValue<QObject*>(model.get())}}))
        << checker.warnings().join(QLatin1Char('\n')).toStdString();
    ASSERT_NE(menuBar(), nullptr);
    EXPECT_EQ(menuBar()->diskScanModel(), model.get());
    menuBar()->windowShown();
    // A model that has not begun is not scanning either, so the full progress is what proves that
    // a scan ran.
    ASSERT_TRUE(waitUntil([&] { return !model->isScanning() && model->scanProgress() == 1.0; }));
    // Only the default category's 1'500'000 bytes count; with the installers it would be 10.5 MB.
    EXPECT_EQ(bottomTitle(), QStringLiteral("Clean up to 1.5 MB of junk"));
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_TRUE(waitUntil([&] { return bottomTitle() == QStringLiteral("Wyczyść do 1.5 MB zbędnych plików"); }))
        << bottomTitle().toStdString();

    // Later showings start no second scan.
    menuBar()->windowHidden();
    menuBar()->windowShown();
    // Gives a second scan time to start and be counted, as its absence cannot be waited for.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(scans.load(), 1);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CleanupWindowTest, WithoutAScanModelTheBottomBarSaysDiskScan)
{
    ASSERT_TRUE(checker.load(QStringLiteral("qrc:/zelvix/qml/MenuBarView.qml")));
    menuBar()->windowShown();
    EXPECT_EQ(bottomTitle(), QStringLiteral("Disk scan"));
    // SetUp built a model, but the view was never given it, so showing the window scans nothing.
    EXPECT_EQ(scans.load(), 0);
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
