#pragma once

#include "BlockableHost.h"
#include "BlockedAddresses.h"
#include "HostPaths.h"
#include "helperlink/PrivilegedOperations.h"

#include <QStringList>

#include <optional>

namespace zelvix {

/// Where the blocker reads and what carries its changes out as root.
struct HostBlockerEnvironment
{
    /// Maps "/etc/hosts", "/usr/sbin/nft" and the boot id to the files that back them.
    platform::HostPaths paths;
    /// The helper's typed operations; not owned, must outlive every blocker made with it.
    PrivilegedOperations* privileged = nullptr;
    /// The address record (`BlockedAddressRecord`).
    QString addressRecordPath;

    /// This machine: the real paths, the helper (or pkexec of it) and the user's data folder.
    static HostBlockerEnvironment host();
};

/// Blocks and unblocks hosts as root: a host name through its block line in "/etc/hosts", an
/// address through the application's own packet-filter table (`AddressBlockTable`), whose
/// addresses are kept in the address record. Each change is one or two typed operations of
/// the helper (`blockHostName`, `unblockHostName`, `setBlockedAddresses`), which checks the
/// host or the addresses again; no shell. Blocks while they and their authorisation run:
/// call it off the main thread. No state.
class HostBlocker
{
public:
    /// What one change came to. `addresses` is what the filter holds after an address change
    /// that ran (the daemon checked the table's listing against it).
    struct Change
    {
        /// `notAuthorised`: no administrator rights could be had (no polkit agent to ask,
        /// or the authority refused); a dismissed prompt is `failed`, the user's own choice.
        enum class Outcome { done, failed, noPacketFilter, notAuthorised };
        Outcome outcome = Outcome::failed;
        std::optional<BlockedAddresses> addresses;
    };

    /// What the section lists: the hosts of the block lines (none when "/etc/hosts" cannot
    /// be read or is not UTF-8) and the addresses of this boot's record.
    struct Contents
    {
        std::optional<QStringList> hostNames;
        BlockedAddresses addresses;
    };

    explicit HostBlocker(HostBlockerEnvironment environment);

    Contents load() const;
    /// Whether "/usr/sbin/nft" is there to block an address with.
    bool hasPacketFilter() const;
    /// Blocks `host`; `current` are the addresses blocked now, which the table keeps.
    Change block(const BlockableHost& host, const BlockedAddresses& current) const;
    /// Removes the block lines of `host`, and for an address its element of the table too.
    Change unblock(const BlockableHost& host, const BlockedAddresses& current) const;

private:
    /// A name never reaches the filter; a block of an address never the hosts file.
    Change setAddresses(const BlockedAddresses& addresses) const;
    static Change outcomeOf(const PrivilegedOperations::Outcome& outcome);
    QString hostsPath() const;
    QString bootId() const;

    HostBlockerEnvironment m_environment;
};

} // namespace zelvix
