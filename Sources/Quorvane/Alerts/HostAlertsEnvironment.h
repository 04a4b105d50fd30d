#pragma once

#include "alerts/AlertsEnvironment.h"

namespace zelvix {

/// The alerts monitor's view of this machine: the collectors, the process list, the
/// memory optimizer, the thermal zones, the process-protection rules and checked signals.
///
/// Linux keeps no registry of running applications: no application is known to be the
/// one in front (so automatic throttling never pauses a process here) and the
/// responsiveness probe of regular applications finds none; hung processes are still
/// found by the process list (uninterruptible waits and zombies).
class HostAlertsEnvironment final : public AlertsEnvironment
{
public:
    static HostAlertsEnvironment& shared();

    platform::ThermalState thermalState() override;
    std::optional<DiskStats> disk(const QString& volumePath) override;
    std::optional<BatteryStats> battery() override;
    std::optional<BatteryHealth> batteryHealth() override;
    std::optional<MemoryStats> memory() override;
    QFuture<MemoryOptimizationResult> optimizeMemory() override;
    std::vector<ProcessInfoEntry> topProcessesByMemory(int limit) override;
    std::vector<UnresponsiveApplication> unresponsiveApplications(std::chrono::milliseconds timeout) override;
    void invalidateProcessCache() override;
    bool isActiveForegroundApplication(qint32 pid) override;
    bool isProtectedDeveloperProcess(const QString& name, const QStringList& userPatterns) override;
    bool isTerminalChild(qint32 parentPid) override;
    std::optional<ProcessIdentity> processIdentity(qint32 pid) override;
    bool isPaused(qint32 pid) override;
    bool sendSignal(qint32 pid, const ProcessIdentity& identity, int signal) override;
};

} // namespace zelvix
