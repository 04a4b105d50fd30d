#pragma once

#include "GuardEngineCalls.h"
#include "PathPicker.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

namespace zelvix {

/// Everything the Guard controller asks and acts through. `host()` is this machine's;
/// tests build one from fakes. Nothing here is touched before the controller exists.
struct GuardEnvironment
{
    std::shared_ptr<GuardEngineCalls> engine;
    std::shared_ptr<PathPicker> pathPicker;
    /// Connects `trigger` to the automatic-scan timer (called on the main thread) and arms it.
    std::function<void(std::function<void()> trigger)> armAutoScanScheduler;
    /// Throws the first refusal of moving these files out of their place (`SafetyError`).
    std::function<void(const QList<QUrl>& targets)> validateBatch;

    static GuardEnvironment host();
};

} // namespace zelvix
