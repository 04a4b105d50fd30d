/*
 * Puts `AppUninstaller` behind futures: each method packs its arguments into a closure, hands it
 * to `BackgroundWork::run` and gives the caller the future of the answer. The only state is a
 * shared pointer to a const model, copied into each closure, so work still running keeps the model
 * alive even when the service itself is gone.
 */
#include "apps/AppUninstallerService.h"

#include "apps/AppUninstaller.h"
#include "shared/BackgroundWork.h"

namespace zelvix {

namespace {

class PooledAppUninstaller final : public AppUninstallerService
{
public:
    explicit PooledAppUninstaller(std::shared_ptr<const AppUninstaller> model) : m_model(std::move(model)) {}

    QFuture<std::vector<InstalledApp>> installedApps() override
    {
        return BackgroundWork::run([model = m_model] { return model->installedApps(); });
    }
    QFuture<std::vector<AppLeftover>> leftovers(const InstalledApp& app) override
    {
        // `app` refers to the caller's record, which may be gone or changed before the work
        // starts, so the closure holds its own copy.
        return BackgroundWork::run([model = m_model, app] { return model->leftovers(app); });
    }
    QFuture<bool> isRunning(const InstalledApp& app) override
    {
        return BackgroundWork::run([model = m_model, app] { return model->isRunning(app); });
    }
    QFuture<std::vector<OrphanedAppGroup>> scanOrphanedLeftovers() override
    {
        return BackgroundWork::run([model = m_model] { return model->scanOrphanedLeftovers(); });
    }
    QFuture<UninstallResult> uninstall(const InstalledApp& app, std::vector<AppLeftover> leftovers) override
    {
        // The list arrived by value and is moved on into the closure, which spares a second copy;
        // there it is const, so the model can read it but not consume it.
        return BackgroundWork::run([model = m_model, app, leftovers = std::move(leftovers)] {
            return model->uninstall(app, leftovers);
        });
    }
    QFuture<std::int64_t> reset(const InstalledApp& app, std::vector<AppLeftover> leftovers) override
    {
        return BackgroundWork::run([model = m_model, app, leftovers = std::move(leftovers)] {
            return model->reset(app, leftovers);
        });
    }
    QFuture<std::int64_t> trashOrphanedItems(std::vector<AppLeftover> items) override
    {
        return BackgroundWork::run(
            [model = m_model, items = std::move(items)] { return model->trashOrphanedItems(items); });
    }

private:
    std::shared_ptr<const AppUninstaller> m_model;
};

} // namespace

std::shared_ptr<AppUninstallerService> AppUninstallerService::host()
{
    return over(std::make_shared<const AppUninstaller>());
}

std::shared_ptr<AppUninstallerService>
AppUninstallerService::over(std::shared_ptr<const AppUninstaller> uninstaller)
{
    return std::make_shared<PooledAppUninstaller>(std::move(uninstaller));
}

} // namespace zelvix
