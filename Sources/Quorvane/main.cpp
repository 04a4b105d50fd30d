#include "QuorvaneApp.h"
#include "Settings.h"
#include "StartupHardening.h"
#include "WindowRendering.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zelvix::StartupHardening::apply(argc, argv);

    // The popup places its own window at the tray icon, which Wayland forbids.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    zelvix::WindowRendering::apply();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zelvix"));
    QApplication::setOrganizationDomain(QStringLiteral("zelvix.com"));
    // The app lives in the tray: closing its window must not end it.
    QApplication::setQuitOnLastWindowClosed(false);

    const QStringList arguments = app.arguments();
    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    if (arguments.contains(QStringLiteral("--gallery")))
        zelvixApp.showGallery();
    else
        zelvixApp.show();
    return app.exec();
}
