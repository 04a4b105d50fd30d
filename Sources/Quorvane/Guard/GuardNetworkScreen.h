#pragma once

#include "GuardController.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the Guard controller gives the privacy hub's network group: the sockets, name resolution and the
/// process tree. Every value and operation is the controller's own under the same name, announced when the
/// controller announces it; this face keeps one screen's share of them together, so that no one object
/// carries all six screens.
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
    GuardNetworkIntegrityItem networkIntegrityReport() const
    {
        return m_controller.networkIntegrityReportValue();
    }
    bool isFlushingDNS() const { return m_controller.isFlushingDNSValue(); }
    GuardProcessNodeList processTreeNodes() const { return m_controller.processTreeNodesValue(); }
    bool isLoadingProcessTree() const { return m_controller.isLoadingProcessTreeValue(); }

    Q_INVOKABLE void refreshPrivacyAndNetwork() { m_controller.refreshPrivacyAndNetwork(); }
    Q_INVOKABLE void flushDNSCache() { m_controller.flushDNSCache(); }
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
};

} // namespace zelvix
