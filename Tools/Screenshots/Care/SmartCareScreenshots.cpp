/*
 * Drives one card through its whole life for each language of a run and saves an image at every
 * stage. The services behind it are built by hand: fixed byte counts, one application that ends
 * when told to, and cleaning calls that only return a number. Two flags hold the scan and the
 * later run partway, so the images in between do not depend on timing. The flags are opened from
 * the main thread's timers, in step with the images: idle, scanning, ready, confirm, executing,
 * completed.
 */
#include "SmartCareScreenshots.h"

#include "DashboardPalette.h"
#include "QmlRegistration.h"
#include "ScreenshotRun.h"
#include "ScreenshotWait.h"
#include "SmartCareCardModel.h"
#include "SmartCareScanner.h"
#include "texts/Text.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <atomic>
#include <memory>
#include <thread>

namespace zelvix {
namespace {

// Spent twice for each image, before and after the window is resized, so one image takes at least
// 1.4 seconds.
constexpr int kSettleMilliseconds = 700;
constexpr int kCardWidth = 462;
// Shared by the process list and the application list, so that both describe the same process.
constexpr qint32 kFrozenPid = 4242;

/// Fixed sizes for the sample home's folders.
class SampleFolders final : public FolderMeasure
{
public:
    std::int64_t directorySize(const QString& folder) const override
    {
        // Matched by the end of the path, so the log folder counts under any home; every other
        // folder measures as empty.
        if (folder.endsWith(QLatin1String("Library/Logs")))
            return 286'400'000;
        return 0;
    }
};

/// One frozen application, which ends when asked.
class SampleApplications final : public platform::RunningApplicationList
{
public:
    std::vector<platform::RunningApplication> runningApplications() override
    {
        // Once ended, the application leaves the list, which also turns the `isUnresponsive`
        // answer below to false.
        if (m_ended)
            return {};
        platform::RunningApplication app;
        app.pid = kFrozenPid;
        app.startTime = 1;
        app.processName = QStringLiteral("inkscape");
        app.bundleIdentifier = QStringLiteral("org.inkscape.Inkscape");
        app.localizedName = QStringLiteral("Inkscape");
        app.busName = app.bundleIdentifier;
        return {app};
    }
    std::optional<platform::RunningApplication> application(qint32) override { return std::nullopt; }
    std::optional<platform::RunningApplication> activeApplication() override { return std::nullopt; }
    // The assignment is also the result: the flag is set and success is reported in one
    // expression.
    bool terminate(const platform::RunningApplication&) override { return m_ended = true; }
    bool forceTerminate(const platform::RunningApplication&) override { return m_ended = true; }
    bool isTerminated(const platform::RunningApplication&) override { return m_ended; }
    bool openApplication(const QString&) override { return false; }

private:
    std::atomic<bool> m_ended = false;
};

/// Doors the sample's scan and run wait at, so a capture can catch them in the middle.
struct Holds
{
    // Both doors start closed; `CardRun` opens each one after the image that needs it has been
    // saved.
    std::atomic<bool> scan = true;
    std::atomic<bool> trash = true;

    // Blocks the calling thread, looking again every 20 ms. It must not be called on the main
    // thread: the timers that open the doors run there, and the wait would never end.
    static void waitWhile(const std::atomic<bool>& held)
    {
        while (held)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
};

SmartCareServices sampleServices(std::shared_ptr<Holds> holds)
{
    SmartCareServices s;
    s.paths = platform::HostPaths(QStringLiteral("/"), QStringLiteral("/nonexistent/sample-home"));
    s.downloadsFolder = QStringLiteral("/nonexistent/sample-home/Downloads");
    s.folders = std::make_shared<SampleFolders>();
    // One listed item each for the caches and the Trash, of the sample's sizes.
    s.listTrash = [] {
        platform::TrashEntry entry;
        entry.item.path = QStringLiteral("/nonexistent/sample-home/Trash/files/old");
        entry.item.measuredBytes = 734'000'000;
        return std::vector<platform::TrashEntry>{entry};
    };
    s.listUserCaches = [] {
        platform::RemovalCandidate cache;
        cache.path = QStringLiteral("/nonexistent/sample-home/Library/Caches/app");
        cache.measuredBytes = 1'843'200'000;
        return std::vector<platform::RemovalCandidate>{cache};
    };
    s.brokenDownloads = [](const QString&) { return std::vector<DiskScanItem>{}; };
    // Waits before it returns anything, so the scan cannot finish while its image is being taken.
    s.scanMessengers = [holds] {
        Holds::waitWhile(holds->scan);
        MessengerAppCache telegram;
        telegram.id = QStringLiteral("telegram");
        telegram.appName = QStringLiteral("Telegram");
        telegram.totalBytes = 812'000'000;
        MessengerAppCache slack;
        slack.id = QStringLiteral("slack");
        slack.appName = QStringLiteral("Slack");
        slack.totalBytes = 96'500'000;
        return std::vector<MessengerAppCache>{telegram, slack};
    };
    // The sum of the two caches found above: 812,000,000 + 96,500,000 = 908,500,000.
    s.cleanMessengers = [](const std::vector<MessengerAppCache>&) { return std::int64_t(908'500'000); };
    // Three entries: one with a suspicious reason, one orphaned, and one left at its defaults.
    s.persistenceEntries = [] {
        QList<PersistenceScanItem> items(3);
        items[0].suspiciousReasons = {GuardSentence::plain(QStringLiteral("unsigned"))};
        items[1].isOrphaned = true;
        return items;
    };
    s.largestProcesses = [](int) {
        ProcessInfoEntry entry;
        entry.id = kFrozenPid;
        return std::vector<ProcessInfoEntry>{entry};
    };
    // Both lambdas below own this one object, so ending the application through the list also ends
    // its unresponsive state, and the returned reference stays valid while the services live.
    auto applications = std::make_shared<SampleApplications>();
    s.applications = [applications]() -> platform::RunningApplicationList& { return *applications; };
    s.isUnresponsive = [applications](const QString&, double) {
        return !applications->runningApplications().empty();
    };
    s.memory = [] {
        MemoryStats stats;
        // About 1.8 GiB (1.8 × 1,073,741,824).
        stats.inactiveBytes = 1'932'735'283;
        return std::optional<MemoryStats>(stats);
    };
    // The cleaning results repeat the sizes listed above, so the completed card agrees with what
    // the scan promised.
    s.cleanUserCaches = [](const auto&) { return std::int64_t(1'843'200'000); };
    s.cleanCrashReports = [](const auto&) { return std::int64_t(0); };
    // Keeps the run at its Trash step until the executing image is saved.
    s.emptyTrash = [holds](const auto&) {
        Holds::waitWhile(holds->trash);
        return std::int64_t(734'000'000);
    };
    s.optimizeMemory = [] { return std::int64_t(612'000'000); };
    s.flushDNS = [] {};
    s.playCompletionSound = [] {};
    s.now = [] { return std::chrono::system_clock::now(); };
    s.waitFor = &SmartCareServices::pollUntil;
    return s;
}

/// The card through every state in one language, in a window of its own.
class CardRun : public std::enable_shared_from_this<CardRun>
{
public:
    CardRun(ScreenshotTarget target, ScreenshotRun::Next done)
        : m_target(std::move(target)), m_done(std::move(done))
    {
    }

    // The object must already be held by a shared pointer. From here on, the pending callbacks are
    // what keeps it alive, each passing `self` to the next.
    void start()
    {
        m_scanner = std::make_unique<SmartCareScanner>(sampleServices(m_holds));
        m_model = std::make_unique<SmartCareCardModel>(*m_scanner);
        m_view = std::make_unique<QQuickView>();
        m_view->setColor(DashboardPalette::backgroundTop());
        m_view->setResizeMode(QQuickView::SizeRootObjectToView);
        m_view->setSource(QUrl(QStringLiteral("qrc:/zelvix/qml/Care/SmartCareView.qml")));
        if (!m_view->rootObject()) {
            qWarning("Could not load the smart care card");
            finish();
            return;
        }
        // Set only after loading, because the property belongs to the root item, which does not
        // exist before then.
        m_view->rootObject()->setProperty("model", QVariant::fromValue<QObject*>(m_model.get()));
        m_view->resize(kCardWidth, 300);
        m_view->show();
        shoot("smart-care-idle", [self = shared_from_this()] {
            self->m_model->startScan();
            self->shoot("smart-care-scanning", [self] {
                self->m_holds->scan = false;
                ScreenshotWait::until(
                    [self] { return self->m_scanner->state().kind == SmartCareState::Kind::ready; },
                    [self] {
                        self->m_model->setDetailsExpanded(true);
                        self->shoot("smart-care-ready", [self] { self->confirm(); });
                    });
            });
        });
    }

private:
    void confirm()
    {
        m_view->rootObject()->setProperty("confirming", true);
        shoot("smart-care-confirm", [self = shared_from_this()] {
            // The question is taken down by hand, since the run is started directly on the model
            // and not through the card's button.
            self->m_view->rootObject()->setProperty("confirming", false);
            self->m_model->runCare();
            ScreenshotWait::until(
                [self] { return self->atTrash(); },
                [self] {
                    self->shoot("smart-care-executing", [self] {
                        self->m_holds->trash = false;
                        ScreenshotWait::until(
                            [self] {
                                return self->m_scanner->state().kind == SmartCareState::Kind::completed;
                            },
                            [self] { self->shoot("smart-care-completed", [self] { self->finish(); }); });
                    });
                });
        });
    }

    // The state carries its step as translated text, so the comparison holds only while the
    // language stays the one the step was written in.
    bool atTrash() const { return m_scanner->state().step == t("smartCareStepTrash"_key); }

    /// Fits the window to the card, lets it settle, saves it as `name`, then goes on.
    void shoot(const char* name, std::function<void()> then)
    {
        // The first pause lets the new state lay out, so that the implicit height is current; the
        // second lets the window redraw at that height before it is grabbed. `name` is kept as a
        // bare pointer across both, so it must be a string literal.
        QTimer::singleShot(kSettleMilliseconds, [self = shared_from_this(), name, then = std::move(then)] {
            self->m_view->resize(kCardWidth, int(self->m_view->rootObject()->implicitHeight()));
            QTimer::singleShot(kSettleMilliseconds, [self, name, then] {
                self->m_target.save(self->m_view->grabWindow(), QString::fromLatin1(name));
                then();
            });
        });
    }

    // Also the way out when the card fails to load, so the run still goes on. The doors are opened
    // first, so that no thread is left waiting at one.
    void finish()
    {
        m_holds->scan = false;
        m_holds->trash = false;
        m_view.reset();
        m_done();
    }

    ScreenshotTarget m_target;
    ScreenshotRun::Next m_done;
    // Shared with the service lambdas, so a thread waiting at a door never reads a destroyed flag.
    std::shared_ptr<Holds> m_holds = std::make_shared<Holds>();
    // Declared in order of dependence: destruction runs backwards, so the view goes before the
    // model it shows, and the model before the scanner it refers to.
    std::unique_ptr<SmartCareScanner> m_scanner;
    std::unique_ptr<SmartCareCardModel> m_model;
    std::unique_ptr<QQuickView> m_view;
};

} // namespace

void SmartCareScreenshots::add(ScreenshotRun& run)
{
    // The types must be registered before the first card is loaded.
    registerQmlTypes();
    run.captureAsync(ScreenshotCoverage::everyLanguage,
                     [](const ScreenshotTarget& target, ScreenshotRun::Next next) {
                         // A new object for each language, so each starts with closed doors and a
                         // running application.
                         std::make_shared<CardRun>(target, std::move(next))->start();
                     });
}

} // namespace zelvix
