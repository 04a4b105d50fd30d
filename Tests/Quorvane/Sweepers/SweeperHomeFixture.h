#pragma once

#include "sweepers/DevProjectsSweeper.h"
#include "RefusingTrash.h"
#include "sweepers/StorageLensScanner.h"
#include "TreeFixture.h"
#include "VolumeCapacityReader.h"
#include "linux/FreedesktopTrash.h"

#include <QDateTime>
#include <QSemaphore>

#include <chrono>

namespace zelvix::test {

/// Answers the volume figures a test sets; none means the volume cannot be asked.
class SetVolumes final : public platform::VolumeCapacityReader
{
public:
    std::optional<platform::VolumeCapacity> answer;
    /// While set, each answer waits for one release (holds a scan back).
    QSemaphore* gate = nullptr;
    std::optional<platform::VolumeCapacity> capacity(const QString&) override
    {
        if (gate)
            gate->acquire();
        return answer;
    }
};

/// A fixture home ("home") with a Trash of its own, a fixed clock, volume figures and an
/// access answer the test sets, and a count of the poofs played.
struct SweeperHomeFixture
{
    TreeFixture tree;
    platform::FreedesktopTrash realTrash{tree.path("home/.local/share/Trash"), [] { return QStringList(); }};
    RefusingTrash trash{realTrash};
    SetVolumes volumes;
    bool fullDiskAccess = true;
    int poofs = 0;
    /// Noon, mid-June: no change of clocks within a month either side.
    QDateTime now{QDate(2026, 6, 15), QTime(12, 0)};

    SweeperHomeFixture() { tree.makeDir("home"); }

    QString home(const QString& relative = {}) const
    {
        return relative.isEmpty() ? tree.path("home") : tree.path("home/" + relative);
    }
    platform::HostPaths paths() const { return platform::HostPaths(tree.path("sys"), home()); }

    /// Sets the modification time of `relative` (below home) to `days` days before `now`.
    void ageDays(const QString& relative, int days) const
    {
        const auto when = std::chrono::system_clock::time_point(
            std::chrono::milliseconds(now.addDays(-days).toMSecsSinceEpoch()));
        tree.setModified("home/" + relative, when);
    }

    DevProjectsSweeper::Environment sweeperEnvironment()
    {
        return {paths(), &trash, [this] { return now; }, [this] { ++poofs; }};
    }

    StorageLensScanner::Environment lensEnvironment()
    {
        StorageLensScanner::Environment env;
        env.paths = paths();
        env.trash = &trash;
        env.volumes = &volumes;
        env.fullDiskAccess = [this] { return fullDiskAccess; };
        env.playPoofSound = [this] { ++poofs; };
        return env;
    }
};

} // namespace zelvix::test
