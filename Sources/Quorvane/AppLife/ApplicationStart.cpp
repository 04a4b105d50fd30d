#include "ApplicationStart.h"

#include "QuorvaneApp.h"
#include "StartupHardening.h"
#include "WindowRendering.h"

#include <QApplication>
#include <QStringList>

namespace zelvix::ApplicationStart {

void prepareProcess(int& argc, char** argv)
{
    StartupHardening::apply(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    WindowRendering::apply();
}

void configure()
{
    QApplication::setApplicationName(QStringLiteral("Zelvix"));
    QApplication::setOrganizationDomain(QStringLiteral("zelvix.com"));
    QApplication::setQuitOnLastWindowClosed(false);
}

void show(ZelvixApp& app, const QStringList& arguments)
{
    if (arguments.contains(QStringLiteral("--gallery")))
        app.showGallery();
    else
        app.show();
}

} // namespace zelvix::ApplicationStart
