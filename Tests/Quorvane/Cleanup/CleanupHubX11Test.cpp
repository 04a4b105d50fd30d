// The cleanup hub on an X server of the test's own, over the real junk scan of a fixture home:
// the user's clicks pick what goes, and the deletion moves it into the fixture's Trash.

#include "CleanupFixture.h"
#include "DiskHogInspector.h"
#include "cleanup/DiskHogScanner.h"
#include "DiskScanModel.h"
#include "EventWait.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "ByteCountFormatter.h"

#include <QGuiApplication>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

TEST(CleanupHubX11Test, ScanTickDeleteAndTheFilesAreInTheTrash)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    registerQmlTypes();
    Settings::shared().setLanguage(AppLanguage::english);
    Settings::shared().setDismissedPellumoPromoSlots({});

    CleanupFixture fx;
    // A cache and an old log (both ticked by default) and an installer (not ticked).
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Caches/big/data")), 600'000);
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Logs/old.log")), 10, CleanupFixture::ago(4 * CleanupFixture::day));
    fx.makeFile(fx.homeRel(QStringLiteral("Downloads/tool.dmg")), 1);

    const MaintenanceEnvironment environment = fx.cleanupEnvironment();
    DiskScanModel model(DiskScanServices::over(std::make_shared<const DiskScanner>(environment)));
    DiskHogInspector hogs(std::make_shared<const DiskHogScanner>(environment));
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(QStringLiteral("file://" ZELVIX_CLEANUP_HUB_QML "/CleanupHubHarness.qml"),
                             {{QStringLiteral("diskScanModel"), QVariant::fromValue<QObject*>(&model)},
                              {QStringLiteral("diskHogInspector"), QVariant::fromValue<QObject*>(&hogs)}}))
        << checker.warnings().join(QLatin1Char('\n')).toStdString();
    const auto find = [&](const QString& name) { return findItem(checker.root(), name); };
    const auto findIn = [&](const QString& parent, const QString& name) { return findItem(find(parent), name); };

    // Showing the hub scans; the three categories arrive.
    ASSERT_TRUE(waitUntil([&] { return !model.isScanning() && !hogs.isScanning(); }));
    ASSERT_TRUE(waitUntil([&] {
        return shown(find(QStringLiteral("category_caches"))) && shown(find(QStringLiteral("category_logs"))) &&
               shown(find(QStringLiteral("category_installers")));
    }));

    // Tick the installers, untick the logs, delete and confirm.
    click(findIn(QStringLiteral("category_installers"), QStringLiteral("selectionBox")));
    click(findIn(QStringLiteral("category_logs"), QStringLiteral("selectionBox")));
    QmlLoadChecker::settle();
    // What moves, counted as a removal counts it: the blocks of the files and of the folder.
    const std::int64_t moved = fx.blocks(fx.homeRel(QStringLiteral("Library/Caches/big/data"))) +
                               fx.blocks(fx.homeRel(QStringLiteral("Library/Caches/big"))) +
                               fx.blocks(fx.homeRel(QStringLiteral("Downloads/tool.dmg")));
    click(find(QStringLiteral("deleteButton")));
    ASSERT_TRUE(waitUntil([&] { return shown(find(QStringLiteral("deleteConfirmCard"))); }));
    click(find(QStringLiteral("confirmDelete")));
    ASSERT_TRUE(waitUntil([&] { return !model.isDeleting() && shown(find(QStringLiteral("resultBanner"))); }));

    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/big/data")));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/tool.dmg")));
    EXPECT_FALSE(fx.has(fx.homeRel(QStringLiteral("Library/Caches/big"))));
    EXPECT_FALSE(fx.has(fx.homeRel(QStringLiteral("Downloads/tool.dmg"))));
    EXPECT_TRUE(fx.has(fx.homeRel(QStringLiteral("Library/Logs/old.log"))));
    EXPECT_EQ(find(QStringLiteral("resultBanner"))->property("text").toString(),
              QStringLiteral("Freed ") + platform::formatByteCount(moved, platform::ByteCountStyle::file));
    // The log stays listed; the deleted categories are gone.
    EXPECT_TRUE(shown(find(QStringLiteral("category_logs"))));
    EXPECT_FALSE(shown(find(QStringLiteral("category_caches"))));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join(QLatin1Char('\n')).toStdString();
}
