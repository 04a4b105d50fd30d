#include "ApplicationStart.h"
#include "QuorvaneApp.h"
#include "Settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zelvix::ApplicationStart::prepareProcess(argc, argv);
    QApplication app(argc, argv);
    zelvix::ApplicationStart::configure();

    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    zelvix::ApplicationStart::show(zelvixApp, app.arguments());
    return app.exec();
}
