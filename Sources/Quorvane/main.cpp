#include "ApplicationStart.h"
#include "QuorvaneApp.h"
#include "SessionInstance.h"
#include "preferences/Settings.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zelvix::ApplicationStart::prepareProcess(argc, argv);
    QApplication app(argc, argv);
    zelvix::ApplicationStart::configure();

    // One copy per session: a later launch opens this one's window and ends before it has
    // read a setting or started anything.
    zelvix::platform::SessionInstance& session = zelvix::platform::SessionInstance::application();
    switch (zelvix::ApplicationStart::takeSessionOrHandOver(session)) {
    case zelvix::ApplicationStart::SessionOutcome::run:
        break;
    case zelvix::ApplicationStart::SessionOutcome::handedOver:
        return 0;
    case zelvix::ApplicationStart::SessionOutcome::holderSilent:
        return 1;
    }

    zelvix::Settings::shared();
    zelvix::ZelvixApp zelvixApp;
    QObject::connect(&session, &zelvix::platform::SessionInstance::activationRequested, &zelvixApp,
                     &zelvix::ZelvixApp::openWindow);
    zelvixApp.show();
    return app.exec();
}
