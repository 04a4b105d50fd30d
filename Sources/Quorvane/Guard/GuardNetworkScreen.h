#pragma once

#include "GuardController.h"
#include "GuardNetworkIntegrityItem.h"
#include "NetworkIntegrityReport.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The privacy hub's network group: the sockets, name resolution and the process tree. Name resolution
/// (the hosts file and resolvers, the cache flush) is its own, asked of the engine by itself; the sockets
/// come from the controller's privacy round, which the privacy group shares, and the process tree is
/// still the controller's, both forwarded under the same names. Main thread.
class GuardNetworkScreen : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a screen of the Guard controller")
    Q_PROPERTY(zelvix::GuardNetworkSocketList activeNetworkSockets READ activeNetworkSockets NOTIFY
                   activeNetworkSocketsChanged)
    Q_PROPERTY(
        bool isLoadingPrivacyNetwork READ isLoadingPrivacyNetwork NOTIFY isLoadingPrivacyNetworkChanged)
    Q_PROPERTY(zelvix::GuardNetworkIntegrityItem networkIntegrityReport READ networkIntegrityReport NOTIFY
                   networkIntegrityReportChanged)
    Q_PROPERTY(bool isFlushingDNS READ isFlushingDNS NOTIFY isFlushingDNSChanged)
    Q_PROPERTY(
        zelvix::GuardProcessNodeList processTreeNodes READ processTreeNodes NOTIFY processTreeNodesChanged)
    Q_PROPERTY(bool isLoadingProcessTree READ isLoadingProcessTree NOTIFY isLoadingProcessTreeChanged)

public:
    explicit GuardNetworkScreen(GuardController& controller);

    GuardNetworkSocketList activeNetworkSockets() const { return m_controller.activeNetworkSocketsValue(); }
    bool isLoadingPrivacyNetwork() const { return m_controller.isLoadingPrivacyNetworkValue(); }
    GuardNetworkIntegrityItem networkIntegrityReport() const { return GuardNetworkIntegrityItem(m_integrity); }
    bool isFlushingDNS() const { return m_isFlushingDNS; }
    /// The record, as C++ reads it (the audit report, tests).
    const std::optional<NetworkIntegrityReport>& networkIntegrityRecord() const { return m_integrity; }
    /// Set and announced by the screen's audits, and by tests and captures staging a state.
    void setNetworkIntegrityReport(std::optional<NetworkIntegrityReport> report);
    void setFlushingDNS(bool flushing);

    GuardProcessNodeList processTreeNodes() const { return m_controller.processTreeNodesValue(); }
    bool isLoadingProcessTree() const { return m_controller.isLoadingProcessTreeValue(); }

    Q_INVOKABLE void refreshPrivacyAndNetwork() { m_controller.refreshPrivacyAndNetwork(); }
    /// Flag on while the engine flushes; once it has, the module's message says so and name
    /// resolution is audited again. A failed flush only clears the flag.
    Q_INVOKABLE void flushDNSCache();
    void refreshNetworkIntegrity();
    Q_INVOKABLE void refreshProcessTree() { m_controller.refreshProcessTree(); }
    Q_INVOKABLE void terminateProcess(int pid) { m_controller.terminateProcess(pid); }
    Q_INVOKABLE void openVirusTotalForProcess(int pid) { m_controller.openVirusTotalForProcess(pid); }

signals:
    void activeNetworkSocketsChanged();
    void isLoadingPrivacyNetworkChanged();
    void networkIntegrityReportChanged();
    void isFlushingDNSChanged();
    void processTreeNodesChanged();
    void isLoadingProcessTreeChanged();

private:
    GuardController& m_controller;
    std::optional<NetworkIntegrityReport> m_integrity;
    bool m_isFlushingDNS = false;
};

} // namespace zelvix
