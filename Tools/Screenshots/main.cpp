#include "ApplicationStart.h"
#include "QuorvaneApp.h"
#include "ScreenshotOptions.h"
#include "ScreenshotTour.h"
#include "Settings.h"

#include <QApplication>

#include <cstdio>

// Starts the application exactly as Quorvane does, then walks its screens and saves them.
// scripts/screenshot runs it on a private configuration under a virtual display.
int main(int argc, char** argv)
{
    zelvix::ApplicationStart::prepareProcess(argc, argv);
    QApplication app(argc, argv);
    zelvix::ApplicationStart::configure();

    const auto screenshots = zelvix::ScreenshotArguments::parse(app.arguments());
    if (!screenshots.options) {
        const QString message = screenshots.error.isEmpty()
                                    ? QStringLiteral("usage: QuorvaneScreenshots --screenshots DIR "
                                                     "[--languages all|CODES] [--all-states] [--gallery]")
                                    : screenshots.error;
        std::fprintf(stderr, "%s\n", qPrintable(message));
        return 2;
    }

    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    zelvix::ApplicationStart::show(zelvixApp, app.arguments());
    zelvix::ScreenshotTour::start(zelvixApp, *screenshots.options);
    return app.exec();
}
