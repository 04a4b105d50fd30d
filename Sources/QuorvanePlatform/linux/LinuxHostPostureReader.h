#pragma once

#include "HostPaths.h"
#include "HostPosture.h"

#include <QDBusConnection>
#include <QList>
#include <QStringList>

#include <optional>

namespace zelvix::platform {

class ToolRunner;

/// Reads this machine's protections from its own files, the system bus and tools that
/// answer without root: ufw's settings, firewalld's state on the bus, the nftables or
/// iptables ruleset (readable by root only: otherwise unknown), sshd's configured ports
/// among the kernel's listening sockets and its unit, APT's periodic settings or
/// dnf-automatic's timer, the device-mapper tables under / and /home, AppArmor or SELinux in
/// sysfs, and the kernel's switch for ping replies. Every path goes through `HostPaths`, so a test points it at a tree.
class LinuxHostPostureReader final : public HostPostureReader
{
public:
    /// The runner must outlive the reader.
    LinuxHostPostureReader(HostPaths paths, ToolRunner& runner,
                           QDBusConnection systemBus = QDBusConnection::systemBus());

    PostureReading firewall() override;
    PostureReading remoteLogin() override;
    PostureReading automaticUpdates() override;
    PostureReading diskEncryption() override;
    PostureReading mandatoryAccessControl() override;
    PostureReading pingReplies() override;

    /// The TCP ports sshd's configuration (with its Include files) listens on; 22 when it
    /// names none.
    QList<int> sshdPorts() const;

private:
    std::optional<QByteArray> read(const QString& logicalPath) const;
    std::optional<bool> firewalldRunning();
    std::optional<bool> sshUnitActive();
    /// Whether the block device in this /sys/dev/block-style folder (logical) is a
    /// dm-crypt mapping or built only on such mappings; absent when it is not there.
    std::optional<bool> encrypted(const QString& deviceFolder, int depth = 0) const;
    std::optional<bool> mountEncrypted(const QString& mountPoint) const;

    HostPaths m_paths;
    ToolRunner& m_runner;
    QDBusConnection m_systemBus;
};

} // namespace zelvix::platform
