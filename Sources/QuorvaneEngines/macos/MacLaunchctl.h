#pragma once

#include "apps/LaunchdServices.h"

#include <QByteArray>
#include <QStringList>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// launchd asked through "/bin/launchctl": `list` for the running table, `bootout
/// gui/<uid>/<label>` then `stop <label>` to stop, `bootout gui/<uid> <plist>` then `unload
/// <plist>` (results ignored) to let go. The runner must outlive it.
class MacLaunchctl final : public LaunchdServices
{
public:
    static QString launchctlPath();

    MacLaunchctl(platform::ToolRunner& runner, unsigned userId);

    /// Empty when launchctl cannot run or answers anything but UTF-8.
    RunningServices running() const override;
    /// Throws `LaunchAgentError` when neither command succeeded, with launchctl's error
    /// output, its exit status, or the runner's launch error.
    void stop(const QString& label) const override;
    void unload(const QString& plistPath) const override;

    /// The table of one `launchctl list` output (header line first).
    static RunningServices parseRunningServices(const QByteArray& output);

private:
    bool run(const QStringList& arguments, QString* failure = nullptr) const;

    platform::ToolRunner& m_runner;
    unsigned m_userId;
};

} // namespace zelvix
