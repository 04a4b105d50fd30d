#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The state of one protection the integrity sentinel probes.
struct SystemSecurityFeatureStatus
{
    /// "sip", "gatekeeper", "filevault", "firewall" or "stealth".
    QString id;
    QString name;
    bool isEnabled = false;
    QString details;
    /// Fixed per feature: SIP, Gatekeeper and FileVault.
    bool isCritical = false;
    /// Absent when the feature is enabled.
    std::optional<QString> recommendation;
    /// False when this system has no such protection or it could not be read: the state
    /// is unknown, neither enabled nor a weakness, and its weight leaves the score.
    bool isAvailable = true;
    /// What this system's own facility that answered is called ("nftables", "dm-crypt");
    /// empty when the Mac's tool answered.
    QString evidence;

    friend bool operator==(const SystemSecurityFeatureStatus&, const SystemSecurityFeatureStatus&) = default;
};

/// The five protections with a weighted score and a Polish grade.
struct SystemIntegrityReport
{
    SystemSecurityFeatureStatus sipStatus;
    SystemSecurityFeatureStatus gatekeeperStatus;
    SystemSecurityFeatureStatus fileVaultStatus;
    SystemSecurityFeatureStatus firewallStatus;
    SystemSecurityFeatureStatus stealthModeStatus;
    int overallScore = 0;
    QString securityGrade;

    int score() const { return overallScore; }
    /// How many of the five protections could not be read here.
    int unavailableCount() const
    {
        int count = 0;
        for (const SystemSecurityFeatureStatus& feature : allFeatures())
            count += feature.isAvailable ? 0 : 1;
        return count;
    }
    QList<SystemSecurityFeatureStatus> allFeatures() const
    {
        return {sipStatus, gatekeeperStatus, fileVaultStatus, firewallStatus, stealthModeStatus};
    }
    bool isSIPEnabled() const { return sipStatus.isEnabled; }
    bool isGatekeeperEnabled() const { return gatekeeperStatus.isEnabled; }
    bool isFileVaultEnabled() const { return fileVaultStatus.isEnabled; }
    bool isFirewallEnabled() const { return firewallStatus.isEnabled; }
    bool isStealthModeEnabled() const { return stealthModeStatus.isEnabled; }
    bool hasCriticalWeakness() const
    {
        for (const SystemSecurityFeatureStatus& feature : allFeatures()) {
            if (feature.isCritical && feature.isAvailable && !feature.isEnabled)
                return true;
        }
        return false;
    }

    friend bool operator==(const SystemIntegrityReport&, const SystemIntegrityReport&) = default;
};

} // namespace zelvix
