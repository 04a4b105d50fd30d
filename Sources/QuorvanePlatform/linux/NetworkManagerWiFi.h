#pragma once

#include <QDBusConnection>
#include <QString>

#include <chrono>
#include <cstdint>

namespace zelvix::platform {

/// What NetworkManager knows of the machine's Wi-Fi, over D-Bus: whether it runs at all, and
/// the security of the access point an interface is associated with (from the access point's
/// Flags, WpaFlags and RsnFlags). Blocking; any thread.
class NetworkManagerWiFi
{
public:
    /// `connection` is normally the system bus; tests pass a private bus.
    explicit NetworkManagerWiFi(QDBusConnection connection,
                                std::chrono::milliseconds timeout = std::chrono::seconds(2));

    /// Whether a process owns NetworkManager's bus name.
    bool isRunning() const;
    /// The `WiFiSecurityType` of the interface's active access point; unknown when
    /// NetworkManager does not run, does not manage the interface or has no access point.
    std::int64_t securityType(const QString& interfaceName) const;

    /// The access point flag words as NetworkManager publishes them.
    static constexpr std::uint32_t privacyFlag = 0x1;
    static constexpr std::uint32_t keyPSK = 0x100;
    static constexpr std::uint32_t key8021X = 0x200;
    static constexpr std::uint32_t keySAE = 0x400;
    static constexpr std::uint32_t keyOWE = 0x800;
    static constexpr std::uint32_t keyOWETransition = 0x1000;
    static constexpr std::uint32_t keyEAPSuiteB192 = 0x2000;

    /// The security type the three flag words describe.
    static std::int64_t securityTypeForFlags(std::uint32_t flags, std::uint32_t wpaFlags,
                                             std::uint32_t rsnFlags);

private:
    QDBusConnection m_connection;
    std::chrono::milliseconds m_timeout;
};

} // namespace zelvix::platform
