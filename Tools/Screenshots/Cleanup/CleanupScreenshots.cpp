#include "CleanupScreenshots.h"

#include "DiskHogInspector.h"
#include "cleanup/DiskHogScanner.h"
#include "DiskScanModel.h"
#include "DiskScanViewState.h"
#include "texts/LocalizedKey.h"
#include "MenuBarView.h"
#include "QuickItemSearch.h"
#include "ScreenshotRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace zelvix {
namespace {

using namespace std::chrono_literals;

// A scan of a large home folder may take a while; the images are taken after at most this.
constexpr auto kLongestScan = 180s;
constexpr auto kPoll = 250ms;
constexpr int kSettleMilliseconds = 800;

/// Calls `then` once `done` answers true, or after `kLongestScan` at the most.
void whenTrue(QObject* owner, std::function<bool()> done, std::function<void()> then)
{
    const auto started = std::chrono::steady_clock::now();
    auto* poll = new QTimer(owner);
    poll->setInterval(kPoll);
    QObject::connect(poll, &QTimer::timeout, owner,
                     [poll, started, done = std::move(done), then = std::move(then)] {
                         if (!done() && std::chrono::steady_clock::now() - started < kLongestScan)
                             return;
                         poll->stop();
                         poll->deleteLater();
                         then();
                     });
    poll->start();
}

/// Waits until `done` answers true, then goes on with the run.
void waitFor(ScreenshotRun& run, QQuickView* window, std::function<bool()> done)
{
    run.asyncStep(
        [window, done = std::move(done)](ScreenshotRun::Next next) { whenTrue(window, done, next); });
}

void scrollToEnd(QQuickItem* flickable)
{
    if (flickable)
        flickable->setProperty("contentY", std::max<qreal>(0, flickable->property("contentHeight").toReal() -
                                                                  flickable->height()));
}

DiskScanItem sampleItem(const QString& home, const char* relativePath, std::int64_t bytes,
                        std::optional<QString> label = std::nullopt, bool isTrash = false)
{
    return DiskScanItem::atPath(home + QLatin1Char('/') + QString::fromUtf8(relativePath), bytes,
                                std::move(label), isTrash);
}

/// A finished scan of a made-up home: the caches hold more items than an open category lists,
/// so its overflow line shows; the Trash gives the confirmation its red line.
std::vector<DiskScanCategory> sampleCategories(const QString& home)
{
    std::vector<DiskScanItem> caches;
    for (const char* name :
         {"com.spotify.client", "com.google.Chrome", "org.mozilla.firefox", "com.microsoft.VSCode",
          "Homebrew", "com.apple.Safari", "pip", "com.tinyspeck.slackmacgap", "JetBrains",
          "com.figma.Desktop", "org.videolan.vlc", "com.hnc.Discord", "thumbnails", "fontconfig",
          "mesa_shader_cache"})
        caches.push_back(sampleItem(home, QByteArray("Library/Caches/").append(name).constData(),
                                    42'000'000 + qint64(caches.size()) * 7'300'000));
    return {
        {QStringLiteral("caches"), "categoryCaches"_key, "categoryCachesSubtitle"_key,
         QStringLiteral("sparkles"), std::move(caches), true},
        {QStringLiteral("dev"),
         "categoryDev"_key,
         "categoryDevSubtitle"_key,
         QStringLiteral("hammer"),
         {sampleItem(home, ".npm/_cacache", 812'000'000),
          sampleItem(home, "Projects/an-exceptionally-long-project-name-that-goes-on/node_modules/.cache",
                     96'000'000)},
         true},
        {QStringLiteral("logs"),
         "categoryLogs"_key,
         "categoryLogsSubtitle"_key,
         QStringLiteral("doc.text"),
         {sampleItem(home, "Library/Logs/DiagnosticReports", 18'400'000)},
         true},
        {QStringLiteral("trash"),
         "categoryTrash"_key,
         "categoryTrashSubtitle"_key,
         QStringLiteral("trash"),
         {sampleItem(home, ".local/share/Trash/files", 256'000'000, QStringLiteral("Trash"), true)},
         false},
    };
}

/// The hub over made-up data: a scripted junk scan (whose deletion removes nothing) and a
/// space-hog inspector over a temporary home of sparse files, so the run is quick and nothing
/// of the user's is deleted (the Trash zone only measures the user's Trash; no action runs).
struct SampleHub
{
    QTemporaryDir root;
    std::shared_ptr<std::atomic<bool>> findsNothing = std::make_shared<std::atomic<bool>>(false);
    // While set, the scan stops halfway and a deletion stops after half its items, so the
    // images can show the scanning state and the progress card.
    std::shared_ptr<std::atomic<bool>> holdScan = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<std::atomic<bool>> holdDeletion = std::make_shared<std::atomic<bool>>(false);
    DiskScanModel* model = nullptr;
    DiskHogInspector* hogs = nullptr;

    explicit SampleHub(QObject* owner)
    {
        const QString home = root.path() + QStringLiteral("/home");
        for (const char* row : {".npm/_cacache", "Library/Caches/Homebrew", "Library/Caches/ms-playwright",
                                "Library/Caches/pnpm", "Library/Caches/pip", ".ollama/models"})
            makeSparseFile(home + QLatin1Char('/') + QString::fromLatin1(row) + QStringLiteral("/blob"),
                           row[0] == '.' ? 1'800'000'000 : 240'000'000);

        DiskScanServices services;
        services.scan = [home, nothing = findsNothing,
                         hold = holdScan](const DiskScanner::OnCategory& onCategory,
                                          const DiskScanner::ShouldStop& shouldStop) {
            if (*nothing)
                return;
            auto categories = sampleCategories(home);
            for (std::size_t i = 0; i < categories.size(); ++i) {
                if (i == categories.size() / 2)
                    waitWhile(*hold, shouldStop);
                // The real scan reports 17 categories; the sample's indices keep the bar honest.
                onCategory(std::move(categories[i]), int((i + 1) * 17 / categories.size()));
            }
        };
        // Nothing is removed: the chosen items are only reported as deleted.
        services.deleteItems = [hold = holdDeletion](const std::vector<DiskScanItem>& items,
                                                     const DiskScanner::ShouldStop& shouldStop,
                                                     const DiskScanner::OnProgress& onProgress) {
            DiskScanDeleteResult result;
            for (std::size_t i = 0; i < items.size(); ++i) {
                result.freedBytes += items[i].sizeBytes;
                result.deletedIDs.insert(items[i].id);
                const bool halfway = i + 1 == items.size() / 2;
                // Past the progress throttle, so the card shows the halfway figures.
                if (halfway && *hold)
                    std::this_thread::sleep_for(150ms);
                if (onProgress)
                    onProgress(int(i + 1), result.freedBytes);
                if (halfway)
                    waitWhile(*hold, shouldStop);
            }
            return result;
        };
        model = new DiskScanModel(std::move(services), owner);

        MaintenanceEnvironment env = MaintenanceEnvironment::host();
        env.paths = platform::HostPaths(root.path() + QStringLiteral("/sys"), home);
        hogs = new DiskHogInspector(std::make_shared<const DiskHogScanner>(std::move(env)), model, owner);
    }

    static void waitWhile(const std::atomic<bool>& hold, const DiskScanner::ShouldStop& shouldStop)
    {
        while (hold && !(shouldStop && shouldStop()))
            std::this_thread::sleep_for(20ms);
    }

    static void makeSparseFile(const QString& path, qint64 bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.resize(bytes);
    }
    bool busy() const { return model->isScanning() || hogs->isScanning() || hogs->isCleaning(); }
};

} // namespace

void CleanupScreenshots::add(ScreenshotRun& run, QQuickView* window)
{
    waitFor(run, window, [] { return !DiskScanModel::shared().isScanning(); });
    run.captureWindow(window, QStringLiteral("junk-estimate"));

    auto* view = window && window->rootObject() ? window->rootObject()->findChild<MenuBarView*>() : nullptr;
    if (!view)
        return;
    auto sample = std::make_shared<SampleHub>(window);
    auto hub = [window]() -> QQuickItem* {
        return QuickItemSearch::findItem(window->rootObject(), QStringLiteral("cleanupHub"));
    };
    auto state = [hub]() -> DiskScanViewState* {
        QQuickItem* item = hub();
        return item ? item->property("hub").value<DiskScanViewState*>() : nullptr;
    };

    run.step(0, [view] { view->setSelectedTab(MenuBarView::Tab::cleanup); });
    run.step(kSettleMilliseconds, [hub, state, sample] {
        *sample->holdScan = true;
        if (QQuickItem* item = hub()) {
            item->setProperty("model", QVariant::fromValue<QObject*>(sample->model));
            item->setProperty("hogInspector", QVariant::fromValue<QObject*>(sample->hogs));
        }
        if (DiskScanViewState* s = state())
            s->shown();
    });
    waitFor(run, window, [sample] { return sample->model->categories().size() >= 2; });
    run.captureWindow(window, QStringLiteral("cleanup-hub-scanning"));
    run.step(0, [sample] { *sample->holdScan = false; });
    waitFor(run, window, [sample] { return !sample->busy() && !sample->model->categories().empty(); });
    run.step(0, [state, sample] {
        if (DiskScanViewState* s = state()) {
            s->selectTab(CleanTab::smartClean);
            s->toggleExpanded(QStringLiteral("caches"));
        }
        sample->model->toggleCategory(QStringLiteral("trash"));
    });
    run.captureWindow(window, QStringLiteral("cleanup-hub-results"));

    // The confirmation sits below the list: each language's image scrolls down to it once
    // that language's texts are laid out.
    run.step(0, [sample] { sample->model->requestDelete(); });
    run.captureAsync(ScreenshotCoverage::everyLanguage, [window](const ScreenshotTarget& target,
                                                                 ScreenshotRun::Next next) {
        QTimer::singleShot(kSettleMilliseconds, window, [window, target, next] {
            scrollToEnd(QuickItemSearch::findItem(window->rootObject(), QStringLiteral("smartCleanResults")));
            QTimer::singleShot(kSettleMilliseconds, window, [window, target, next] {
                target.save(window->grabWindow(), QStringLiteral("cleanup-hub-confirm"));
                next();
            });
        });
    });

    // The logs stay behind, so the result banner sits above what was not chosen.
    run.step(0, [sample] {
        sample->model->toggleCategory(QStringLiteral("logs"));
        *sample->holdDeletion = true;
        sample->model->confirmDelete();
    });
    waitFor(run, window, [sample] {
        return sample->model->deletedItemCount() > 0 &&
               sample->model->deletedItemCount() >= sample->model->totalItemsToDelete() / 2;
    });
    run.captureWindow(window, QStringLiteral("cleanup-hub-deleting"));
    run.step(0, [sample] { *sample->holdDeletion = false; });
    waitFor(run, window, [sample] { return !sample->model->isDeleting(); });
    // The banner keeps the words of the language it was made in, so each language's image
    // scans and deletes again.
    run.captureAsync(ScreenshotCoverage::everyLanguage, [window, sample](const ScreenshotTarget& target,
                                                                         ScreenshotRun::Next next) {
        sample->model->startScanIfNeeded(true);
        whenTrue(
            window, [sample] { return !sample->busy(); },
            [window, sample, target, next] {
                sample->model->toggleCategory(QStringLiteral("logs"));
                sample->model->confirmDelete();
                whenTrue(
                    window, [sample] { return !sample->model->isDeleting(); },
                    [window, target, next] {
                        QTimer::singleShot(kSettleMilliseconds, window, [window, target, next] {
                            target.save(window->grabWindow(), QStringLiteral("cleanup-hub-result"));
                            next();
                        });
                    });
            });
    });

    run.step(0, [state, sample] {
        if (DiskScanViewState* s = state()) {
            s->selectTab(CleanTab::spaceHogs);
            s->zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::clean);
        }
    });
    run.captureWindow(window, QStringLiteral("cleanup-hub-space-hogs"));

    // Thinning snapshots needs the Time Machine tool, which this system lacks: the zone's
    // failure banner is the one a user meets.
    run.step(0, [state, sample] {
        if (DiskScanViewState* s = state())
            s->zoneAction(QStringLiteral("dev"), SpaceHogsPresenter::ZoneButton::cancel);
        sample->hogs->thinSnapshots();
    });
    waitFor(run, window, [sample] { return !sample->hogs->isCleaning() && sample->hogs->actionWasError(); });
    run.captureWindow(window, QStringLiteral("cleanup-hub-space-hogs-error"));

    run.step(0, [state, sample] {
        if (DiskScanViewState* s = state())
            s->selectTab(CleanTab::smartClean);
        *sample->findsNothing = true;
        sample->model->startScanIfNeeded(true);
    });
    waitFor(run, window, [sample] { return !sample->busy() && sample->model->categories().empty(); });
    run.captureWindow(window, QStringLiteral("cleanup-hub-empty"));

    // Back to the application's own models and the dashboard.
    run.step(0, [view, hub] {
        if (QQuickItem* item = hub()) {
            item->setProperty("model", QVariant::fromValue<QObject*>(&DiskScanModel::shared()));
            item->setProperty("hogInspector", QVariant::fromValue<QObject*>(&DiskHogInspector::shared()));
        }
        view->setSelectedTab(MenuBarView::Tab::dashboard);
    });
}

} // namespace zelvix
