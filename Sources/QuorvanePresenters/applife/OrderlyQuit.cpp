/*
 * Turns quit signals into a normal event loop exit and cancels disk benchmark runs on the way out.
 */
#include "applife/OrderlyQuit.h"

#include "care/DiskBenchmarkService.h"
#include "QuitSignals.h"

#include <QCoreApplication>

namespace zelvix::OrderlyQuit {

void install()
{
    platform::QuitSignals::install([] { QCoreApplication::quit(); });
    // Bound to aboutToQuit, not to the signal, so a quit that never came from a signal cancels the
    // runs too.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { DiskBenchmarkService::cancelRunsForQuit(); });
}

} // namespace zelvix::OrderlyQuit
