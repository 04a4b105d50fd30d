#pragma once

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

/// The reply of an operation: success, or failure with an optional text from the daemon.
using HelperReply = std::function<void(bool success, std::optional<QString> failureText)>;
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
    };

    /// The selector strings carried on the wire, in declaration order.
    static const std::array<QString, 6>& selectors();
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
};

} // namespace zelvix
