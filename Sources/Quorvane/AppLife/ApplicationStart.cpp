#include "ApplicationStart.h"

#include "SessionInstance.h"
#include "applife/StartupHardening.h"
#include "WindowRendering.h"
#include "WorkThreadPool.h"

#include <QApplication>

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
    platform::keepQtGlobalPoolForPainting();
}

SessionOutcome takeSessionOrHandOver(platform::SessionInstance& instance)
{
    using Role = platform::SessionInstance::Role;
    // Twice at most: the holder may end between our claim and our call.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (instance.claim() != Role::secondary)
            return SessionOutcome::run;
        if (instance.activatePrimary())
            return SessionOutcome::handedOver;
    }
    qWarning("Zelvix is already running in this session but does not answer.");
    return SessionOutcome::holderSilent;
}

} // namespace zelvix::ApplicationStart
