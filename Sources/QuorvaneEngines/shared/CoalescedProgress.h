#pragma once

#include <QObject>

#include <functional>

namespace zelvix {

/// A progress callback for a scanning thread that hands the values to `apply` on the main
/// thread, one pending update at a time with the latest value, so a scan of many files does
/// not flood the event queue. Nothing is applied once `receiver` is gone.
std::function<void(double)> coalescedProgress(QObject* receiver, std::function<void(double)> apply);

} // namespace zelvix
