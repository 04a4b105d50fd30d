#pragma once

#include "PostureProbe.h"

namespace zelvix {

/// A Mac's own posture tools, which the posture checks ask before this system's
/// counterparts. This system has none (the checks are given no tools and read the
/// counterparts alone); the Mac's are `MacPostureToolRunner` in macos/, which only tests link.
class MacPostureTools
{
public:
    enum class Tool {
        /// System Integrity Protection's status.
        integrityProtection,
        /// FileVault's status.
        diskEncryption,
        /// Gatekeeper's assessment status.
        assessments,
        /// The system's SSH service as launchd holds it.
        remoteLoginService,
        /// The application firewall's global state.
        firewallState,
        /// The application firewall's stealth mode.
        firewallStealthMode,
    };

    virtual ~MacPostureTools() = default;
    /// The tool's answer, run as `PostureProbe::run` runs it.
    virtual PostureProbe::Output ask(Tool tool, bool mergeStandardError) const = 0;
    /// The Mac's own advice beside an answer of `tool` that reads off, which names the Mac's
    /// command ("" where the check words its own).
    virtual QString remedy(Tool tool) const = 0;
    /// What stands for an answer of `tool` that said nothing ("" where the check has none).
    virtual QString unreadable(Tool tool) const = 0;

    /// The answer of `tools`, or a tool not present when there are none.
    static PostureProbe::Output askOf(const MacPostureTools* tools, Tool tool, bool mergeStandardError)
    {
        return tools ? tools->ask(tool, mergeStandardError) : PostureProbe::Output{};
    }
};

} // namespace zelvix
