/*
 * Walks the detail flyout through its disk and network pages for each language and saves an image
 * at each stop. captureLanguage() opens a page over the live view model, waits for it to load,
 * then replaces its model with one over sample sources. A promise holds the disk scan open until
 * the scanning image is taken. PagesState owns what the sample models point to, and the nested
 * timers keep it alive until the last one hands control back to the run.
 */
#include "DiskNetworkScreenshots.h"

#include "DetailFlyoutPanel.h"
#include "DetailFlyoutWindow.h"
#include "details/DiskCategoryScanner.h"
#include "DiskDetailViewModel.h"
#include "MenuBarView.h"
#include "NetworkDetailViewModel.h"
#include "details/NetworkQualityTester.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"
#include "ToolRunner.h"

#include <QPromise>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <memory>

namespace zelvix {
namespace {

ProcessInfoEntry sampleProcess(qint32 pid, const char* name, std::uint64_t read, std::uint64_t written)
{
    ProcessInfoEntry entry;
    entry.id = pid;
    entry.name = QLatin1String(name);
    entry.diskReadBytes = read;
    entry.diskWriteBytes = written;
    return entry;
}

// Makes forty listening sockets with varied owners, protocols and addresses.
std::vector<ListeningPortEntry> samplePorts()
{
    const char* names[] = {"sshd", "cupsd", "postgres", "redis-server", "nginx", "java", "node", "dnsmasq"};
    std::vector<ListeningPortEntry> ports;
    for (int i = 0; i < 40; ++i) {
        ListeningPortEntry entry;
        // Ports climb in steps of 211, from 22 to 22 + 39 * 211 = 8251, so none repeats and all
        // stay in the valid range.
        entry.port = 22 + i * 211;
        entry.processName = QLatin1String(names[i % 8]);
        entry.pid = 400 + i;
        entry.protocolName = i % 3 == 0 ? QStringLiteral("IPv6") : QStringLiteral("IPv4");
        entry.address = i % 3 == 0 ? QStringLiteral("2001:db8::1")
                                   : (i % 2 ? QStringLiteral("*") : QStringLiteral("127.0.0.1"));
        // The first row becomes "400:22:IPv6". The pid differs from row to row, which keeps the
        // ids unique.
        entry.id = QStringLiteral("%1:%2:%3").arg(entry.pid).arg(entry.port).arg(entry.protocolName);
        ports.push_back(entry);
    }
    return ports;
}

/// Answers every run with a sample summary of the quality tool.
class SampleQualityTool final : public platform::ToolRunner
{
public:
    // The request is ignored and the answer is ready at once, so the speed test sends nothing over
    // the network.
    platform::ToolResult run(const platform::ToolRequest&) override
    {
        platform::ToolResult result;
        result.launched = true;
        result.exitCode = 0;
        result.standardOutput = "{\"dl_throughput\": 94260000, \"ul_throughput\": 18830000, "
                                "\"responsiveness\": 742.6, \"base_rtt\": 21.5}";
        return result;
    }
};

/// What the steps share: the window, a held category scan and the sample tester.
struct PagesState
{
    // Not owned; it also serves as the context of the timers, which do not fire once it is
    // destroyed.
    QQuickView* window = nullptr;
    MenuBarView* view = nullptr;
    QObject* viewModel = nullptr;
    std::shared_ptr<QPromise<DiskCategoryUsage>> scan;
    // The disk page's sources carry a raw pointer to this, so it is kept here and not in the
    // function that sets up the page.
    std::unique_ptr<DiskCategoryScanner> scanner;
    // Declared before `tester`, which is built over it, so that it is destroyed after it.
    SampleQualityTool runner;
    std::unique_ptr<NetworkQualityTester> tester;

    // Null when there is no panel or it is of another kind; the helpers below check for that.
    static DetailFlyoutWindow* flyout()
    {
        return dynamic_cast<DetailFlyoutWindow*>(DetailFlyoutPanel::shared().panel());
    }

    // The item currently in the flyout's page loader, looked up afresh because it changes with the
    // page. Null while no page is loaded.
    static QObject* page()
    {
        DetailFlyoutWindow* window = flyout();
        QQuickItem* loader =
            window ? QuickItemSearch::findItem(window->rootView(), QStringLiteral("detailPage")) : nullptr;
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }

    // Grabs the flyout alone, without the menu-bar window. With no flyout the image is skipped and
    // the sequence goes on.
    static void save(const ScreenshotTarget& target, const QString& name)
    {
        if (DetailFlyoutWindow* window = flyout())
            target.save(window->view()->grabWindow(), name);
    }

    static void scrollToEnd()
    {
        DetailFlyoutWindow* window = flyout();
        QQuickItem* scroller =
            window ? QuickItemSearch::findItem(window->rootView(), QStringLiteral("detailScroller"))
                   : nullptr;
        // The furthest scroll position is content height minus view height: 1400 in a view of 600
        // gives 800. Content shorter than the view would give a negative value, hence the floor of
        // 0.
        if (scroller)
            scroller->setProperty("contentY", qMax<qreal>(0, scroller->property("contentHeight").toReal() -
                                                                 scroller->height()));
    }

    // Sets the flyout's page and the menu view's selection together, so that the two agree.
    void show(DetailPanelKind kind)
    {
        DetailFlyoutPanel::shared().show(kind, viewModel);
        view->setSelectedDetail(kind);
    }

    /// Puts a disk page model over sample figures and a scan that waits for `scan`.
    void sampleDiskPage()
    {
        // A promise can be finished once, so each language needs a new one.
        scan = std::make_shared<QPromise<DiskCategoryUsage>>();
        scan->start();
        // The scanner's callback keeps its own reference to this promise, which therefore survives
        // `scan` being replaced for the next language.
        auto held = scan;
        scanner = std::make_unique<DiskCategoryScanner>([held] { return held->future(); },
                                                        [] { return std::chrono::system_clock::now(); });
        DiskDetailSources sources;
        sources.scanner = scanner.get();
        sources.diskStats = [] { return DiskStats{182'400'000'000, 494'380'000'000}; };
        sources.smartStatus = [] { return std::optional<QString>(QStringLiteral("Verified")); };
        sources.listSnapshots = [] {
            return QStringList{QStringLiteral("com.apple.TimeMachine.2026-12-18-071009.local"),
                               QStringLiteral("com.apple.TimeMachine.2026-12-18-081512.local")};
        };
        // Thinning does nothing here, so the page cannot touch real snapshots.
        sources.thinSnapshots = [] {};
        sources.processSample = [] {
            return std::vector<ProcessInfoEntry>{
                sampleProcess(812, "tracker-miner-fs-3", 1'480'000'000, 22'000'000),
                sampleProcess(1290, "firefox-esr", 310'000'000, 905'000'000),
                sampleProcess(2051, "thunderbird", 88'000'000, 41'000'000)};
        };
        sources.volumeName = [] { return QStringLiteral("Debian"); };
        if (QObject* item = page()) {
            // The page item is the parent, so the model is deleted along with the page.
            auto* model = new DiskDetailViewModel(sources, item);
            item->setProperty("model", QVariant::fromValue(model));
            model->appear();
        }
    }

    // Lets the held scan end with sample figures, 146.3 GB in all. sampleDiskPage() must have run
    // before, as `scan` is null until then.
    void finishScan()
    {
        scan->addResult(
            DiskCategoryUsage{31'200'000'000, 18'700'000'000, 64'100'000'000, 22'900'000'000, 9'400'000'000});
        scan->finish();
    }

    /// Puts a network page model over sample configuration, sockets and a finished test.
    void sampleNetworkPage()
    {
        // Replaces the previous language's tester, so the test starts from a fresh state.
        tester = std::make_unique<NetworkQualityTester>(runner);
        // Reports the tool as present whatever the path, so the test does not depend on what this
        // machine has installed.
        tester->setToolCheck([](const QString&) { return true; });
        NetworkDetailSources sources;
        sources.networkInfo = [] {
            return NetworkInfo{QStringLiteral("127.0.0.24"),
                               QStringLiteral("127.0.0.1"),
                               {QStringLiteral("2001:db8::53"), QStringLiteral("127.0.0.53")}};
        };
        // The future is already finished, so the page gets 12.6 without a ping being sent.
        sources.ping = [](const QString&) { return QtFuture::makeReadyFuture(std::optional<double>(12.6)); };
        sources.listeningPorts = [] { return samplePorts(); };
        sources.tester = tester.get();
        sources.pingTargetHost = QStringLiteral("127.0.0.1");
        if (QObject* item = page()) {
            auto* model = new NetworkDetailViewModel(sources, item);
            item->setProperty("model", QVariant::fromValue(model));
            model->appear();
            // Started here so that the result is on the page when the next image is taken.
            model->runSpeedTest();
        }
    }

    // Each step starts from the timer of the one before, which fixes the order. `self` is this
    // same object, passed as a shared pointer so that the callbacks can hold it.
    void captureLanguage(const std::shared_ptr<PagesState>& self, const ScreenshotTarget& target,
                         ScreenshotRun::Next next)
    {
        show(DetailPanelKind::disk);
        // The page must have loaded by the time sampleDiskPage() looks it up; otherwise no sample
        // model is set.
        QTimer::singleShot(1200, window, [self, target, next] {
            self->sampleDiskPage();
            QTimer::singleShot(900, self->window, [self, target, next] {
                save(target, QStringLiteral("detail-flyout-disk-scanning"));
                // Comes after the scanning image, since releasing the scan ends the state that
                // image shows.
                self->finishScan();
                QTimer::singleShot(1500, self->window, [self, target, next] {
                    save(target, QStringLiteral("detail-flyout-disk"));
                    scrollToEnd();
                    QTimer::singleShot(600, self->window, [self, target, next] {
                        save(target, QStringLiteral("detail-flyout-disk-end"));
                        self->show(DetailPanelKind::network);
                        // This first network image is taken over the live view model, before the
                        // sample one goes in, and gets the longest wait.
                        QTimer::singleShot(3500, self->window, [self, target, next] {
                            save(target, QStringLiteral("detail-flyout-network"));
                            self->sampleNetworkPage();
                            QTimer::singleShot(1500, self->window, [self, target, next] {
                                save(target, QStringLiteral("detail-flyout-network-result"));
                                scrollToEnd();
                                QTimer::singleShot(600, self->window, [self, target, next] {
                                    save(target, QStringLiteral("detail-flyout-network-ports"));
                                    DetailFlyoutPanel::shared().hide(true);
                                    self->view->setSelectedDetail(std::nullopt);
                                    // The run is handed back only after the flyout has had time to
                                    // close.
                                    QTimer::singleShot(300, self->window, next);
                                });
                            });
                        });
                    });
                });
            });
        });
    }
};

} // namespace

// Adds nothing when the window has no root item or no menu view in it. The capture callback holds
// the state, so it lasts beyond this call.
void DiskNetworkScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto state = std::make_shared<PagesState>();
    state->window = window;
    state->view = view;
    state->viewModel = window->rootObject()->property("viewModel").value<QObject*>();
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [state](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         state->captureLanguage(state, target, std::move(next));
                     });
}

} // namespace zelvix
