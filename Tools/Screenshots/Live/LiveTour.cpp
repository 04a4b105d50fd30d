/*
 * Queues the steps that take the running app through its tabs, flyouts, tool screens and Guard
 * sections and capture what they show on this machine. add() gets the popup window and its view
 * from the app and passes them to helpers that append to the run in order. The work sits in
 * lambdas that run later, so the raw pointers they hold have to stay valid until then. State
 * carries over between steps: a capture shows the tab, section and scan result left by the steps
 * before it, so reordering them changes the images.
 */
#include "LiveTour.h"

#include "AppUninstallerScreenModel.h"
#include "DetailFlyoutPanel.h"
#include "FlyoutImage.h"
#include "details/DetailPanelKind.h"
#include "DiskScanModel.h"
#include "DuplicateFinderScreenModel.h"
#include "GuardPrivacyNetworkState.h"
#include "GuardViewModel.h"
#include "LargeFileFinderScreenModel.h"
#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "QuorvaneApp.h"
#include "ScreenshotRun.h"
#include "ScreenshotSteps.h"
#include "ScreenshotWait.h"
#include "SettingsScreenshots.h"
#include "StartupItemsScreenModel.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>

#include <chrono>
#include <memory>
#include <utility>

namespace zelvix::LiveTour {
namespace {

using Clock = std::chrono::steady_clock;

// A real scan of the small home ends in seconds; a busy machine gets this long before the
// capture shows whatever the screen has by then.
constexpr auto kLongestScan = std::chrono::seconds(120);

// Holds back the following steps until done() is true or the time limit has passed. Reaching the
// limit is not an error; the run simply goes on.
void waitFor(ScreenshotRun& run, std::function<bool()> done)
{
    run.asyncStep([done = std::move(done)](ScreenshotRun::Next next) {
        // Read when the step starts, not when it is queued, so time spent in earlier steps does
        // not count against the limit.
        const auto started = Clock::now();
        ScreenshotWait::until([done, started] { return done() || Clock::now() - started > kLongestScan; },
                              std::move(next));
    });
}

void addFlyouts(ScreenshotRun& run, QQuickView* window, MenuBarView* view)
{
    // Read while queueing, so the window's root object has to be loaded before this is called.
    QObject* viewModel = window->rootObject()->property("viewModel").value<QObject*>();
    run.step(0, [window] {
        // Room on the left for the flyout, as beside a window under a tray icon on the right.
        if (QScreen* screen = window->screen()) {
            const QRect area = screen->availableGeometry();
            // With an available area 1920 wide starting at 0, right() is 1919, and a popup 400
            // wide is placed at x = 1919 - 400 - 40 = 1479.
            window->setPosition(area.right() - window->width() - 40, area.top() + 8);
        }
    });
    for (DetailPanelKind kind : DetailPanelKinds::allCases) {
        const QString name = DetailPanelKinds::rawValue(kind);
        run.step(0, [kind, name, view, viewModel] {
            DetailFlyoutPanel::shared().show(kind, viewModel);
            view->setSelectedDetail(kind);
        });
        // The flyout stays open during this capture; the next kind is shown without a hide in
        // between.
        run.capture(ScreenshotCoverage::everyLanguage, 1500,
                    [window = QPointer<QQuickView>(window), name](const ScreenshotTarget& target) {
                        // The QPointer turns null if the window is destroyed first, and then no
                        // image is saved.
                        if (window)
                            target.save(windowWithFlyout(window), QStringLiteral("live-flyout-") + name);
                    });
    }
    // Runs once after the last kind, so later captures show the window without a flyout or a
    // selected detail.
    run.step(300, [view] {
        DetailFlyoutPanel::shared().hide(true);
        view->setSelectedDetail(std::nullopt);
    });
}

void addCleanupHub(ScreenshotRun& run, QQuickView* window, MenuBarView* view)
{
    run.step(0, [view] {
        view->setSelectedTab(MenuBarView::Tab::cleanup);
        DiskScanModel::shared().startScanIfNeeded(true);
    });
    // Has to follow the step that starts the scan: before it, isScanning() may be false and the
    // wait would end at once.
    waitFor(run, [] { return !DiskScanModel::shared().isScanning(); });
    run.captureWindow(window, QStringLiteral("live-cleanup-hub"));
}

/// A screen model made once and kept for every language's view, so its scan runs once.
template <typename Model>
struct Kept
{
    std::unique_ptr<Model> model;
    // Kept beside the model and not in a view, so a view made for another language sees that the
    // scan was already started.
    bool started = false;
    Model* get()
    {
        if (!model)
            model = std::make_unique<Model>();
        return model.get();
    }
    // Gives the view a plain pointer; the model stays owned by this struct, which has to outlive
    // the view.
    QVariantMap properties() { return {{QStringLiteral("screen"), QVariant::fromValue<QObject*>(get())}}; }
};

struct ToolScreens
{
    Kept<LargeFileFinderScreenModel> largeFiles;
    Kept<DuplicateFinderScreenModel> duplicates;
    Kept<AppUninstallerScreenModel> uninstaller;
    Kept<StartupItemsScreenModel> startupItems;
};

void addToolScreens(ScreenshotRun& run)
{
    // The callbacks below each copy this pointer, which keeps the models alive after the function
    // returns.
    auto kept = std::make_shared<ToolScreens>();
    std::vector<ScreenshotSteps::Screen> screens;
    screens.push_back({QStringLiteral("qrc:/zelvix/qml/FileTools/LargeFileFinderView.qml"),
                       [kept] { return kept->largeFiles.properties(); },
                       {{3000,
                         [kept](QQuickItem*) {
                             // exchange returns the old value: false the first time, which starts
                             // the scan, and true afterwards, which leaves the existing results in
                             // place.
                             if (!std::exchange(kept->largeFiles.started, true))
                                 kept->largeFiles.get()->startScan();
                         },
                         QStringLiteral("live-large-files")}}});
    screens.push_back({QStringLiteral("qrc:/zelvix/qml/FileTools/DuplicateFileFinderView.qml"),
                       [kept] { return kept->duplicates.properties(); },
                       {{3000,
                         [kept](QQuickItem*) {
                             if (!std::exchange(kept->duplicates.started, true))
                                 kept->duplicates.get()->startScan();
                         },
                         QStringLiteral("live-duplicates")}}});
    // This screen and the next have no action of their own; their steps only take the image.
    screens.push_back({QStringLiteral("qrc:/zelvix/qml/AppManagement/AppUninstallerView.qml"),
                       [kept] { return kept->uninstaller.properties(); },
                       {{3000, {}, QStringLiteral("live-uninstaller")}}});
    screens.push_back({QStringLiteral("qrc:/zelvix/qml/AppManagement/StartupItemsView.qml"),
                       [kept] { return kept->startupItems.properties(); },
                       {{2000, {}, QStringLiteral("live-startup-items")}}});
    ScreenshotSteps::add(run, std::move(screens));
}

void addGuard(ScreenshotRun& run, QQuickView* window, MenuBarView* view)
{
    GuardViewModel* guard = &GuardViewModel::shared();
    run.step(0, [view, guard] {
        view->setSelectedTab(MenuBarView::Tab::guardTab);
        guard->startQuickScan();
    });
    // The scan may take a moment to say it has begun.
    run.step(1000, {});
    waitFor(run, [guard] { return !guard->isScanning(); });
    const auto show = [guard](GuardSubTab subTab) {
        return [guard, subTab] { guard->setSelectedSubTabValue(subTab); };
    };
    run.step(0, show(GuardSubTab::DASHBOARD));
    run.captureWindow(window, QStringLiteral("live-guard-overview"));
    run.step(0, show(GuardSubTab::SCANNER));
    run.captureWindow(window, QStringLiteral("live-guard-scanner"));
    run.step(0, show(GuardSubTab::FINDINGS));
    run.captureWindow(window, QStringLiteral("live-guard-findings"));
    run.step(0, show(GuardSubTab::PRIVACY_NETWORK));
    // The process tree and the sockets with their processes, as this machine runs them.
    const auto select = [window](PrivacySection section) {
        return [window, section] {
            // Looked up when the step runs, because the privacy sub tab has not been selected yet
            // while the steps are queued. If the item or its hub is absent, the selection is left
            // alone.
            QQuickItem* hubView =
                QuickItemSearch::findItem(window->rootObject(), QStringLiteral("guardPrivacyNetwork"));
            if (auto* hub = hubView ? qobject_cast<GuardPrivacyNetworkState*>(hubView->property("hub").value<QObject*>())
                                    : nullptr)
                hub->selectSection(section);
        };
    };
    for (const auto& [section, capture] : {std::pair{PrivacySection::processTree, "live-guard-process-tree"},
                                           std::pair{PrivacySection::network, "live-guard-network"}}) {
        run.step(800, select(section));
        run.captureWindow(window, QString::fromLatin1(capture));
    }
    // Every other section as its audit of this machine finds it (mounted volumes, capture
    // devices, privacy grants, system extensions, ...): each audit starts when its section shows.
    for (PrivacySection section : PrivacySections::allCases) {
        // Both were captured by the loop above.
        if (section == PrivacySection::processTree || section == PrivacySection::network)
            continue;
        run.step(0, select(section));
        run.step(2500, {});
        run.captureWindow(window, QStringLiteral("live-guard-") + PrivacySections::caseName(section));
    }
    // Puts the popup back on the tab the tour began with, and Guard on its own dashboard.
    run.step(0, [view, guard] {
        guard->setSelectedSubTabValue(GuardSubTab::DASHBOARD);
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
}

} // namespace

void add(ScreenshotRun& run, ZelvixApp& app)
{
    QQuickView* window = app.popup();
    MenuBarView* view = app.menuBarView();
    // Without a popup or view nothing is queued, the welcome screens included.
    if (!window || !view)
        return;
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::dashboard); });
    run.captureWindow(window, QStringLiteral("live-dashboard"));
    addFlyouts(run, window, view);
    addCleanupHub(run, window, view);
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::apps); });
    run.captureWindow(window, QStringLiteral("live-apps-tab"));
    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::tools); });
    run.captureWindow(window, QStringLiteral("live-tools-tab"));
    addToolScreens(run);
    addGuard(run, window, view);
    // The first-run screens too: a person meets them before any other.
    SettingsScreenshots::addWelcome(run);
}

} // namespace zelvix::LiveTour
