#pragma once

#include "MacPostureTools.h"

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// The Mac's posture tools through a runner: "/usr/bin/csrutil status", "/usr/bin/fdesetup
/// status", "/usr/sbin/spctl --status", "/bin/launchctl print system/com.openssh.sshd" and
/// "/usr/libexec/ApplicationFirewall/socketfilterfw --getglobalstate|--getstealthmode".
/// The runner must outlive it.
class MacPostureToolRunner final : public MacPostureTools
{
public:
    explicit MacPostureToolRunner(platform::ToolRunner& runner);
    PostureProbe::Output ask(Tool tool, bool mergeStandardError) const override;
    QString remedy(Tool tool) const override;
    QString unreadable(Tool tool) const override;

private:
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
