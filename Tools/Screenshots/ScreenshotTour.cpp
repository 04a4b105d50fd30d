#include "ScreenshotTour.h"

#include "AppUninstallerScreenshots.h"
#include "BenchmarkReportScreenshots.h"
#include "CleanupScreenshots.h"
#include "ClipboardPanelScreenshot.h"
#include "DetailPanelScreenshots.h"
#include "DevLensScreenshots.h"
#include "DiskNetworkScreenshots.h"
#include "DuplicateFinderScreenshots.h"
#include "FileShredderScreenshots.h"
#include "GuardScreenshots.h"
#include "GuardVaultAndSettingsScreenshots.h"
#include "LanguagesAndExtensionsScreenshots.h"
#include "LargeFileFinderScreenshots.h"
#include "LayoutReport.h"
#include "LiveTour.h"
#include "MediaSweepersScreenshots.h"
#include "MenuBarView.h"
#include "NetworkDoctorScreenshots.h"
#include "PrivacyCleanerScreenshots.h"
#include "PrivacyHubScreenshots.h"
#include "QuorvaneApp.h"
#include "ScreenshotRun.h"
#include "SettingsScreenshots.h"
#include "SimilarPhotosScreenshots.h"
#include "SmartCareScreenshots.h"
#include "SnapshotsClutterScreenshots.h"
#include "StartupItemsScreenshots.h"
#include "SweepersScreenshots.h"
#include "UpdaterScreenshots.h"
#include "WindowActionsScreenshots.h"

#include <QCoreApplication>
#include <QQuickView>
#include <QTimer>

namespace zelvix::ScreenshotTour {

void saveGallery(QQuickView* gallery, const ScreenshotOptions& options)
{
    // Long enough for every widget's entrance spring to settle.
    QTimer::singleShot(3000, gallery, [gallery, directory = options.directory] {
        const QString path = directory + QStringLiteral("/gallery.png");
        if (!gallery->grabWindow().save(path))
            qWarning("Could not save %s", qPrintable(path));
        QCoreApplication::quit();
    });
}

void start(ZelvixApp& app, const ScreenshotOptions& options)
{
    if (!app.popup())
        app.togglePopup();
    QQuickView* window = app.popup();
    if (!window)
        return;
    ZelvixApp* application = &app;
    const auto run = ScreenshotRun::create(options);
    // Give the scene graph time to render the first frames and the status text a sample.
    run->step(1500, {});
    // A first run opens on the welcome or helper step: keep that too, then go on to the main
    // screen as the user would (scripts/screenshot runs on a private configuration, so nothing
    // of the user's is marked as seen).
    run->capture(ScreenshotCoverage::heavyState, 0, [application, live = options.live](const ScreenshotTarget& target) {
        if (MenuBarView* view = application->menuBarView(); !live && view && !view->showsMainScreen())
            target.save(application->popup()->grabWindow(), QStringLiteral("menu-bar-window-first-run"));
    });
    run->step(0, [application] {
        if (MenuBarView* view = application->menuBarView()) {
            view->setShowWelcome(false);
            view->setShowOnboarding(false);
        }
    });
    // The network rates need two samples of the dashboard's 3 s refresh, and the main
    // screen's entrance must have settled on a busy machine.
    run->step(4000, {});
    const QString report = options.directory +
                           (options.live ? QStringLiteral("/layout-faults-live.txt") : QStringLiteral("/layout-faults.txt"));
    const bool failOnFaults = options.failOnLayoutFaults;
    const auto finish = [report, failOnFaults] {
        LayoutReport::shared().write(report);
        QCoreApplication::exit(failOnFaults && !LayoutReport::shared().faults().isEmpty() ? 1 : 0);
    };
    if (options.live) {
        LiveTour::add(*run, app);
        run->start(finish);
        return;
    }
    run->captureWindow(window, QStringLiteral("menu-bar-window"));
    WindowActionsScreenshots::add(*run, window);
    DetailPanelScreenshots::add(*run, window);
    DiskNetworkScreenshots::add(*run, window);
    NetworkDoctorScreenshots::add(*run, window);
    BenchmarkReportScreenshots::add(*run, window);
    CleanupScreenshots::add(*run, window);
    SweepersScreenshots::add(*run, window);
    FileShredderScreenshots::add(*run);
    DuplicateFinderScreenshots::add(*run);
    LargeFileFinderScreenshots::add(*run);
    SimilarPhotosScreenshots::add(*run);
    PrivacyCleanerScreenshots::add(*run);
    SnapshotsClutterScreenshots::add(*run);
    MediaSweepersScreenshots::add(*run);
    DevLensScreenshots::add(*run);
    SettingsScreenshots::add(*run);
    AppUninstallerScreenshots::add(*run);
    StartupItemsScreenshots::add(*run);
    LanguagesAndExtensionsScreenshots::add(*run);
    UpdaterScreenshots::add(*run);
    SmartCareScreenshots::add(*run);
    GuardScreenshots::add(*run, window);
    PrivacyHubScreenshots::add(*run);
    GuardVaultAndSettingsScreenshots::add(*run);
    run->captureAsync(
        ScreenshotCoverage::everyLanguage, [](const ScreenshotTarget& target, ScreenshotRun::Next next) {
            ClipboardPanelScreenshot::save(target.path(QStringLiteral("clipboard-panel")), std::move(next));
        });
    run->start(finish);
}

} // namespace zelvix::ScreenshotTour
