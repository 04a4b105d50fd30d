#pragma once

#include <QString>

namespace zelvix::platform {

/// What one look at a protection of this machine found. `unknown` means the look could
/// not be taken (no such facility, nothing readable): it is no verdict at all.
enum class PostureVerdict {
    good,
    bad,
    unknown,
};

struct PostureReading
{
    PostureVerdict verdict = PostureVerdict::unknown;
    /// What the verdict rests on, in the facility's own words ("ufw", "nftables",
    /// "sshd port 22", "dm-crypt /", "AppArmor"); empty when unknown.
    QString evidence;

    friend bool operator==(const PostureReading&, const PostureReading&) = default;
};

/// The protections of this machine that stand in for a Mac's firewall and its stealth mode,
/// remote login, automatic updates and disk encryption. Each call looks afresh; blocking; any thread.
class HostPostureReader
{
public:
    virtual ~HostPostureReader() = default;

    /// Good when something filters incoming connections.
    virtual PostureReading firewall() = 0;
    /// Good when no remote shell service listens.
    virtual PostureReading remoteLogin() = 0;
    /// Good when security updates install without the user.
    virtual PostureReading automaticUpdates() = 0;
    /// Good when the root and home file systems lie on encrypted block devices.
    virtual PostureReading diskEncryption() = 0;
    /// Good when a mandatory access control (AppArmor, SELinux) enforces its policy;
    /// the evidence names it.
    virtual PostureReading mandatoryAccessControl() = 0;
    /// Good when the kernel answers no ping (ICMP echo) requests at all, the counterpart of a
    /// firewall's stealth mode; the evidence names the kernel setting.
    virtual PostureReading pingReplies() = 0;

    static HostPostureReader& system();
    /// A reader that knows nothing: every answer is unknown.
    static HostPostureReader& nothingKnown();
};

} // namespace zelvix::platform
