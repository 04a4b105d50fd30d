#pragma once

#include "apps/AppUninstallerService.h"

#include <QPromise>

#include <deque>
#include <memory>

namespace zelvix::test {

/// One call the fake holds until the test answers it.
template <typename T> class HeldCall
{
public:
    HeldCall() : m_promise(std::make_shared<QPromise<T>>()) { m_promise->start(); }
    QFuture<T> future() { return m_promise->future(); }
    void answer(T value)
    {
        m_promise->addResult(std::move(value));
        m_promise->finish();
    }

private:
    std::shared_ptr<QPromise<T>> m_promise;
};

/// The uninstaller's model held at every call: each call is recorded with its arguments and
/// waits for the test to answer it.
class HeldAppUninstaller final : public AppUninstallerService
{
public:
    template <typename T> struct Call
    {
        HeldCall<T> held;
        InstalledApp app;
        std::vector<AppLeftover> items;
    };

    QFuture<std::vector<InstalledApp>> installedApps() override { return hold(listings, {}, {}); }
    QFuture<std::vector<AppLeftover>> leftovers(const InstalledApp& app) override
    {
        return hold(leftoverLookups, app, {});
    }
    QFuture<bool> isRunning(const InstalledApp& app) override { return hold(runningChecks, app, {}); }
    QFuture<std::vector<OrphanedAppGroup>> scanOrphanedLeftovers() override
    {
        return hold(orphanScans, {}, {});
    }
    QFuture<UninstallResult> uninstall(const InstalledApp& app, std::vector<AppLeftover> items) override
    {
        return hold(uninstalls, app, std::move(items));
    }
    QFuture<std::int64_t> reset(const InstalledApp& app, std::vector<AppLeftover> items) override
    {
        return hold(resets, app, std::move(items));
    }
    QFuture<std::int64_t> trashOrphanedItems(std::vector<AppLeftover> items) override
    {
        return hold(orphanMoves, {}, std::move(items));
    }

    std::deque<Call<std::vector<InstalledApp>>> listings;
    std::deque<Call<std::vector<AppLeftover>>> leftoverLookups;
    std::deque<Call<bool>> runningChecks;
    std::deque<Call<std::vector<OrphanedAppGroup>>> orphanScans;
    std::deque<Call<UninstallResult>> uninstalls;
    std::deque<Call<std::int64_t>> resets;
    std::deque<Call<std::int64_t>> orphanMoves;

private:
    template <typename T>
    QFuture<T> hold(std::deque<Call<T>>& calls, InstalledApp app, std::vector<AppLeftover> items)
    {
        calls.push_back({HeldCall<T>(), std::move(app), std::move(items)});
        return calls.back().held.future();
    }
};

} // namespace zelvix::test
