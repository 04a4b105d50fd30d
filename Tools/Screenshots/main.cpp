#include "QuorvaneApp.h"
#include "ScreenshotOptions.h"
#include "ScreenshotTour.h"
#include "Settings.h"
#include "StartupHardening.h"
#include "WindowRendering.h"

#include <QApplication>

#include <cstdio>

// Starts the application as Quorvane does (same hardening, platform, names and start-up
// sequence), then walks its screens and saves them. scripts/screenshot runs it on a private
// configuration under a virtual display.
int main(int argc, char** argv)
{
    zelvix::StartupHardening::apply(argc, argv);

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    zelvix::WindowRendering::apply();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvix"));
    QApplication::setOrganizationDomain(QStringLiteral("zelvix.com"));
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = app.arguments();
    const auto screenshots = zelvix::ScreenshotArguments::parse(arguments);
    if (!screenshots.error.isEmpty() || !screenshots.options) {
        std::fprintf(stderr, "%s\n",
                     qPrintable(screenshots.error.isEmpty()
                                    ? QStringLiteral("usage: QuorvaneScreenshots --screenshots DIR "
                                                     "[--languages all|CODES] [--all-states] [--gallery]")
                                    : screenshots.error));
        return 2;
    }

    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    if (arguments.contains(QStringLiteral("--gallery")))
        zelvixApp.showGallery();
    else
        zelvixApp.show();
    zelvix::ScreenshotTour::start(zelvixApp, *screenshots.options);
    return app.exec();
}
