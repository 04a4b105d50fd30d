#include "FakeNotificationCenter.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuickItemSearch.h"
#include "preferences/Settings.h"
#include "TamperedFeedFixture.h"
#include "TemporarySettings.h"
#include "UpdateBannerModel.h"
#include "updater/UpdateChecker.h"
#include "UrlOpener.h"

#include <QQuickItem>

namespace zelvix {
namespace {

using QuickItemSearch::findItem;

class NoOpener final : public UrlOpener
{
protected:
    bool openChecked(const QUrl&) override { return true; }
};

/// The card over a checker that has found a signed loopback update whose archive is
/// then tampered with, so one press walks it from the offer through the run to the error.
TEST(UpdateBannerScreenTest, OfferRunAndFailureDrawWithoutWarnings)
{
    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    test::TamperedFeedFixture f({QStringLiteral("<b>Faster</b> scans"), QStringLiteral("Two"),
                                 QStringLiteral("Three"), QStringLiteral("Four"), QStringLiteral("Five")});
    UpdateChecker& checker = *f.checker;
    NoOpener opener;
    UpdateBannerModel model(checker, f.store.settings(), opener);
    checker.checkNow(CheckReason::scheduled);
    ASSERT_TRUE(test::waitUntil([&] { return model.offered(); }));

    test::QmlLoadChecker screen;
    ASSERT_TRUE(screen.load(QStringLiteral("qrc:/zelvix/qml/Updater/UpdateBannerView.qml")));
    screen.root()->setProperty("model", QVariant::fromValue<QObject*>(&model));
    screen.root()->setWidth(360);
    test::QmlLoadChecker::settle();
    EXPECT_TRUE(screen.root()->isVisible());
    QQuickItem* title = findItem(screen.root(), QStringLiteral("updateTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("Zelvix 2.0.0 is available"));
    EXPECT_TRUE(findItem(screen.root(), QStringLiteral("updateHint"))->isVisible());
    EXPECT_TRUE(findItem(screen.root(), QStringLiteral("updateActionRow"))->isVisible());
    EXPECT_FALSE(findItem(screen.root(), QStringLiteral("updateErrorRow"))->isVisible());

    QMetaObject::invokeMethod(screen.root(), "pressUpdate");
    ASSERT_TRUE(test::waitUntil([&] { return model.state() == UpdateBannerModel::Stage::Failed; }));
    test::QmlLoadChecker::settle();
    EXPECT_TRUE(findItem(screen.root(), QStringLiteral("updateErrorRow"))->isVisible());
    EXPECT_FALSE(findItem(screen.root(), QStringLiteral("updateActionRow"))->isVisible());
    EXPECT_FALSE(findItem(screen.root(), QStringLiteral("updateHint"))->isVisible());
    EXPECT_EQ(findItem(screen.root(), QStringLiteral("updateErrorText"))->property("text").toString(),
              model.errorText());
    EXPECT_EQ(f.updater.installedProgram(), "old program");

    model.skip();
    test::QmlLoadChecker::settle();
    EXPECT_FALSE(screen.root()->isVisible());
    EXPECT_TRUE(screen.warnings().isEmpty()) << screen.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace zelvix
