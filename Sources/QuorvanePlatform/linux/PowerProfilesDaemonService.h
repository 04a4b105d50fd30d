#pragma once

#include "PowerProfileService.h"

#include <QDBusConnection>

#include <chrono>

namespace zelvix::platform {

/// power-profiles-daemon on the system bus: the "ActiveProfile" property of
/// net.hadess.PowerProfiles (or org.freedesktop.UPower.PowerProfiles, its later name).
/// A user of the active session may set it without administrator rights.
class PowerProfilesDaemonService final : public PowerProfileService
{
public:
    /// `connection` is normally the system bus; tests pass a private bus.
    explicit PowerProfilesDaemonService(QDBusConnection connection,
                                        std::chrono::milliseconds timeout = std::chrono::seconds(5));

    std::optional<QString> activeProfile() override;
    Outcome setActiveProfile(const QString& profile) override;

private:
    struct Address
    {
        QString service;
        QString path;
        QString interface;
    };
    std::optional<Address> locate();

    QDBusConnection m_connection;
    std::chrono::milliseconds m_timeout;
};

} // namespace zelvix::platform
