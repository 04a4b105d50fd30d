#pragma once

#include "GuardSentence.h"

#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace zelvix {

/// What the application and its privileged helper daemon agree on.
namespace ZelvixIdentifiers {
/// The service the daemon listens on and the application connects to.
inline const QString helperMachServiceName = QStringLiteral("com.zelvix.helper");
/// The daemon's service label; the same string as the service name.
inline const QString helperLaunchDaemonLabel = helperMachServiceName;
/// Where the daemon's executable is installed.
inline const QString helperInstallPath = QStringLiteral("/Library/PrivilegedHelperTools/com.zelvix.helper");
/// Where the daemon's property list is installed. The daemon counts as installed
/// exactly when this file exists; the executable is never tested.
inline const QString helperPlistPath = QStringLiteral("/Library/LaunchDaemons/com.zelvix.helper.plist");
} // namespace ZelvixIdentifiers

namespace HelperProtocolVersion {
/// The daemon answers `helperVersion` with this; any other answer marks it stale.
inline const QString current = QStringLiteral("4");
} // namespace HelperProtocolVersion

/// The reply of an operation: success, or failure with an optional account of it from the
/// daemon: one of the kit's sentences, or plain text (a tool's output, a launch error). On the
/// wire it travels as its Polish text, and as the sentence to a client that reads it.
using HelperReply = std::function<void(bool success, std::optional<GuardSentence> failure)>;
using HelperVersionReply = std::function<void(QString version)>;

/// The remote interface of the helper daemon. Every reply is called exactly once.
class HelperProtocol
{
public:
    /// The interface's name on the wire.
    static inline const QString runtimeName = QStringLiteral("ZelvixHelperProtocol");

    enum class Method {
        purgeMemory,
        reindexVolume,
        flushDNSCache,
        helperVersion,
        quarantineSystemPersistenceFile,
        restoreSystemPersistenceFile,
        // The operations this system adds; each takes typed, checked arguments and none
        // runs a shell.
        /// Removes one item lying in (or being) one of `PrivilegedRemovalPlaces`, walking to
        /// it and through it by open handles: never through a link, never into another mount.
        removeSystemItem,
        /// Makes the application's packet-filter table hold exactly the given addresses.
        setBlockedAddresses,
        /// Adds or removes the block line of one host in "/etc/hosts".
        blockHostName,
        unblockHostName,
    };
    static constexpr size_t methodCount = size_t(Method::unblockHostName) + 1;

    /// The selector strings carried on the wire, in declaration order.
    static const std::array<QString, methodCount>& selectors();
    static QString selector(Method method);
    static std::optional<Method> methodForSelector(const QString& selector);
    /// How many string arguments a method takes (its reply not counted).
    static int argumentCount(Method method);

    virtual ~HelperProtocol() = default;

    virtual void purgeMemory(HelperReply reply) = 0;
    virtual void reindexVolume(const QString& volumePath, HelperReply reply) = 0;
    virtual void flushDNSCache(HelperReply reply) = 0;
    virtual void helperVersion(HelperVersionReply reply) = 0;
    virtual void quarantineSystemPersistenceFile(const QString& sourcePath, const QString& destinationVaultPath,
                                                 HelperReply reply) = 0;
    virtual void restoreSystemPersistenceFile(const QString& vaultPath, const QString& targetPath,
                                              HelperReply reply) = 0;
    /// `path`: logical and absolute, no "." or ".." components.
    virtual void removeSystemItem(const QString& path, HelperReply reply) = 0;
    /// `addresses`: IPv4 and IPv6 addresses in their canonical text, joined by single spaces
    /// (empty: none blocked). Anything that is not such an address refuses the whole request.
    virtual void setBlockedAddresses(const QString& addresses, HelperReply reply) = 0;
    /// `host`: a host name or an address as the blocker accepts it (`BlockableHosts`).
    virtual void blockHostName(const QString& host, HelperReply reply) = 0;
    virtual void unblockHostName(const QString& host, HelperReply reply) = 0;
};

} // namespace zelvix
