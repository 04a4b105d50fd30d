/*
 * Shows the disk and network pages in a real flyout window, with view models whose data sources
 * are replaced by lambdas, and checks the texts and visible parts. The window first builds the
 * page normally; the page's model is then swapped for the test's own and told to appear, which
 * starts its reads. After that the tests finish pending work or click and wait for the page to
 * follow. Results that arrive later are polled for, while direct changes get a short settling
 * time.
 */
#include "DetailFlyoutWindow.h"
#include "details/DiskCategoryScanner.h"
#include "DiskDetailViewModel.h"
#include "EventWait.h"
#include "NetworkDetailViewModel.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"

#include <QPromise>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QString textOf(QQuickItem* item)
{
    return item ? item->property("text").toString() : QStringLiteral("<missing>");
}

/// A real flyout window with the page of `kind`, its model replaced by `model` (made for it).
class DiskNetworkScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
    }

    // Returns the page item, not the window's root, so that lookups start inside the page. The
    // caller creates the model with new and hands it over here.
    QQuickItem* show(DetailPanelKind kind, QObject* model)
    {
        m_window = std::make_unique<DetailFlyoutWindow>([] {});
        m_window->setFrame(QRect(40, 40, 420, 840));
        m_window->showContent(kind, nullptr);
        m_window->orderFront();
        QmlLoadChecker::settle(100);
        // The page is loaded dynamically, so the item named detailPage is a holder and the real
        // page is its "item" property; it exists only after the settling above.
        auto* page = findItem(m_window->rootView(), "detailPage")->property("item").value<QQuickItem*>();
        // Parenting the model to the page passes ownership: it is deleted together with the page,
        // and the tests never delete it.
        model->setParent(page);
        page->setProperty("model", QVariant::fromValue(model));
        // Called by name because the model arrives as a plain QObject; the call comes after the
        // swap so that the page already listens to this model.
        QMetaObject::invokeMethod(model, "appear");
        return page;
    }

    std::unique_ptr<DetailFlyoutWindow> m_window;
};

TEST_F(DiskNetworkScreenTest, DiskPageShowsTheScanThenTheOverviewAndAsksBeforePruning)
{
    QmlLoadChecker checker;
    QPromise<DiskCategoryUsage> scan;
    scan.start();
    // The scan stays open until the test adds a result to the promise, which makes the scanning
    // state last long enough to be checked.
    DiskCategoryScanner scanner([&] { return scan.future(); },
                                [] { return std::chrono::system_clock::now(); });
    DiskDetailSources sources;
    sources.scanner = &scanner;
    // 100 GB of 500 GB are free, so 400 / 500 gives the ring's 80%, and the free amount reads 100
    // GB in decimal units.
    sources.diskStats = [] { return DiskStats{100'000'000'000, 500'000'000'000}; };
    sources.smartStatus = [] { return std::optional<QString>(QStringLiteral("Failing")); };
    sources.listSnapshots = [] { return QStringList{QStringLiteral("com.apple.TimeMachine.1.local")}; };
    sources.thinSnapshots = [] {};
    sources.processSample = [] { return std::vector<ProcessInfoEntry>(); };
    sources.volumeName = [] { return QStringLiteral("Data"); };
    auto* model = new DiskDetailViewModel(sources);
    QQuickItem* page = show(DetailPanelKind::disk, model);

    EXPECT_TRUE(shown(findItem(page, "scanningLabel")));
    EXPECT_FALSE(shown(findItem(page, "diskOverview")));
    scan.addResult(DiskCategoryUsage{50'000'000'000, 0, 0, 0, 0});
    scan.finish();
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(page, "diskOverview")); }));
    EXPECT_FALSE(shown(findItem(page, "scanProgress")));
    EXPECT_EQ(findItem(page, "usageRing")->property("label").toString(), QStringLiteral("80%"));
    EXPECT_EQ(textOf(findItem(page, "freeValue")), QStringLiteral("100"));
    EXPECT_EQ(textOf(findItem(page, "freeUnit")), QStringLiteral("GB"));
    ASSERT_TRUE(waitUntil([&] { return shown(findItem(page, "snapshotsCard")); }));
    EXPECT_EQ(textOf(findItem(findItem(page, "healthCard"), "insightValue")), QStringLiteral("At risk"));
    // The process sample is empty, so the activity section has no rows and stays hidden.
    EXPECT_FALSE(shown(findItem(page, "diskActivity")));

    EXPECT_FALSE(shown(findItem(page, "cancelThinButton")));
    // The first click only opens the question; the cancel button appearing is the sign that it is
    // being asked, and cancelling takes it away again.
    click(findItem(page, "thinButton"));
    QmlLoadChecker::settle(30);
    EXPECT_TRUE(shown(findItem(page, "cancelThinButton")));
    click(findItem(page, "cancelThinButton"));
    QmlLoadChecker::settle(30);
    EXPECT_FALSE(shown(findItem(page, "cancelThinButton")));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

TEST_F(DiskNetworkScreenTest, NetworkPageListsFifteenSocketsAndCountsAllMatches)
{
    QmlLoadChecker checker;
    NetworkDetailSources sources;
    sources.networkInfo = [] { return NetworkInfo{QStringLiteral("127.0.0.9"), std::nullopt, {}}; };
    // The ping is already finished when asked for, and 12.6 ms is rounded to "13 ms", not cut off
    // to 12.
    sources.ping = [](const QString&) { return QtFuture::makeReadyFuture(std::optional<double>(12.6)); };
    sources.listeningPorts = [] {
        // Forty ports, 2000 to 2039, exceed the 15 rows the page lists, so the count in the
        // heading and the number of rows must differ.
        std::vector<ListeningPortEntry> ports;
        for (int i = 0; i < 40; ++i)
            ports.push_back({QStringLiteral("%1").arg(i), QStringLiteral("svc"), i, 2000 + i,
                             QStringLiteral("IPv4"), QStringLiteral("127.0.0.1")});
        return ports;
    };
    sources.pingTargetHost = QStringLiteral("127.0.0.1");
    auto* model = new NetworkDetailViewModel(sources);
    QQuickItem* page = show(DetailPanelKind::network, model);

    ASSERT_TRUE(
        waitUntil([&] { return textOf(findItem(page, "portCount")) == QStringLiteral("40 ports open"); }));
    EXPECT_EQ(findItem(page, "portRows")->property("count").toInt(), 15);
    EXPECT_EQ(textOf(findItem(page, "pingValue")), QStringLiteral("13 ms"));
    // The gateway is the optional left empty in the network info above; the row stays and says so.
    EXPECT_EQ(textOf(findItem(findItem(page, "gatewayRow"), "value")), QStringLiteral("Unavailable"));
    EXPECT_TRUE(shown(findItem(page, "ratesCalculating")));
    EXPECT_FALSE(shown(findItem(page, "speedTiles")));

    // Matches just the last entry, i = 39, which lies beyond the first 15 rows: the search has to
    // run over the full list and not over the rows on display.
    model->setPortSearchQuery(QStringLiteral("2039"));
    QmlLoadChecker::settle(30);
    EXPECT_EQ(findItem(page, "portRows")->property("count").toInt(), 1);
    EXPECT_TRUE(shown(findItem(page, "portSearchClear")));
    click(findItem(page, "portSearchClear"));
    QmlLoadChecker::settle(30);
    EXPECT_EQ(model->portSearchQuery(), QString());
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
