#include "ApplicationStart.h"
#include "GalleryWindow.h"
#include "LiveHome.h"
#include "QuorvaneApp.h"
#include "ScratchFolder.h"
#include "ScreenshotOptions.h"
#include "ScreenshotTour.h"
#include "preferences/Settings.h"

#include <QApplication>
#include <QDir>
#include <QQuickView>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

// Starts the application exactly as Quorvane does, then walks its screens and saves them.
// scripts/screenshot runs it on a private configuration under a virtual display.
int main(int argc, char** argv)
{
    // The live pass's home must be in place before anything of the application reads HOME.
    QStringList early;
    for (int i = 0; i < argc; ++i)
        early << QString::fromLocal8Bit(argv[i]);
    std::unique_ptr<QTemporaryDir> liveHome;
    if (const auto asked = zelvix::ScreenshotArguments::parse(early); asked.options && asked.options->live) {
        liveHome = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/zelvix-live-home-XXXXXX"));
        if (!liveHome->isValid() || !zelvix::LiveHome::makeAndUse(liveHome->path())) {
            std::fprintf(stderr, "Could not make the live pass's home\n");
            return 1;
        }
    }
    // After the live home, which stays directly in the temporary folder (its paths are on the live
    // captures, at the length the layout check expects); before the application, so that it
    // outlives every demo the run still holds.
    const zelvix::ScratchFolder scratch;
    zelvix::ApplicationStart::prepareProcess(argc, argv);
    QApplication app(argc, argv);
    zelvix::ApplicationStart::configure();

    const auto screenshots = zelvix::ScreenshotArguments::parse(app.arguments());
    if (!screenshots.options) {
        const QString message = screenshots.error.isEmpty()
                                    ? QStringLiteral("usage: QuorvaneScreenshots --screenshots DIR "
                                                     "[--languages all|CODES] [--all-states] [--gallery] "
                                                     "[--live] [--layout-check]")
                                    : screenshots.error;
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 2;
    }

    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    // The gallery takes the tray popup's place; the harness alone has the switch.
    std::unique_ptr<QQuickView> gallery;
    if (app.arguments().contains(QStringLiteral("--gallery"))) {
        gallery.reset(zelvix::GalleryWindow::show());
        zelvix::ScreenshotTour::saveGallery(gallery.get(), *screenshots.options);
    } else {
        zelvixApp.show();
        zelvix::ScreenshotTour::start(zelvixApp, *screenshots.options);
    }
    return app.exec();
}
