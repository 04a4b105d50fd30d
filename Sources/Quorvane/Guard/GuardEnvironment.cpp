#include "GuardEnvironment.h"

#include "AutoScanScheduler.h"
#include "GuardEngine.h"
#include "SafetyGuard.h"

#include <QPromise>

namespace zelvix {
namespace {

/// Until the Guard screens bring their dialog, choosing answers as a cancelled dialog.
class NoPathPicker final : public PathPicker
{
public:
    QFuture<QList<QUrl>> pickFilesAndFolders(const QString&, const QString&) override
    {
        QPromise<QList<QUrl>> promise;
        QFuture<QList<QUrl>> future = promise.future();
        promise.start();
        promise.addResult(QList<QUrl>());
        promise.finish();
        return future;
    }
};

} // namespace

GuardEnvironment GuardEnvironment::host()
{
    GuardEnvironment environment;
    environment.engine = GuardEngineCalls::forEngine(GuardEngine::shared());
    environment.pathPicker = std::make_shared<NoPathPicker>();
    environment.armAutoScanScheduler = [](std::function<void()> trigger) {
        AutoScanScheduler& scheduler = AutoScanScheduler::shared();
        scheduler.onScheduledScanTrigger = std::move(trigger);
        scheduler.start();
    };
    environment.validateBatch = [](const QList<QUrl>& targets) {
        SafetyGuard::shared().validateBatch(targets);
    };
    return environment;
}

} // namespace zelvix
