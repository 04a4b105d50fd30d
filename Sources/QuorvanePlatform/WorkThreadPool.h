#pragma once

#include <QThreadPool>

namespace zelvix::platform {

/// The pool the program's own work in the background runs on (samples, scans, probes, the
/// tasks of `BackgroundWork` and `QtConcurrent::run`): a thread per core, as Qt's global
/// pool has by default.
///
/// Qt's global pool is left to Qt's painting. The raster engine splits a fill or an image
/// conversion of more than about a hundred rows into pieces on the global pool and waits for
/// them (Qt 6.4's qdrawhelper), unless the painting thread is one of that pool's own. A frame
/// of a window that repaints a list does a handful of such fills, each a fraction of a
/// millisecond of work, and handing each out woke up to eight sleeping threads; with the
/// global pool kept to one thread (`keepQtGlobalPoolForPainting`) a fill wakes one, and it
/// never waits behind a scan that holds every thread of the pool.
QThreadPool& workThreadPool();

/// Limits Qt's global pool to the one thread that takes the raster engine's pieces of a
/// fill. Called once, as the application starts, before any window paints.
void keepQtGlobalPoolForPainting();

} // namespace zelvix::platform
