/*
 * Turns calls that carry only an id or a pid into calls on the overloads that do the work. Where
 * an overload needs the whole item, it is looked up in the list held now and passed on as a copy.
 * An id or pid no longer in that list has no effect, which covers an item that vanished after it
 * was displayed.
 */
#include "GuardViewModel.h"

// The actions as QML calls them: on an item of a published list, named by its id.
namespace zelvix {

void GuardViewModel::quarantineAlert(const QString& alertId)
{
    const QUuid id(alertId);
    for (const RealTimeSecurityAlert& alert : std::as_const(m_audits.activeAlerts)) {
        if (alert.id == id) {
            // The copy matters because the overload dismisses the alert and so removes this very
            // element. Returning right after keeps the loop from walking the changed list.
            quarantineAlert(RealTimeSecurityAlert(alert));
            return;
        }
    }
}

void GuardViewModel::dismissAlert(const QString& alertId)
{
    dismissAlert(QUuid(alertId));
}

void GuardViewModel::dismissAllAlerts()
{
    // By id from a copy: each dismissal publishes the shortened list.
    QList<QUuid> ids;
    for (const RealTimeSecurityAlert& alert : m_audits.activeAlerts)
        ids << alert.id;
    for (const QUuid& id : ids)
        dismissAlert(id);
}

// Returns a copy of the first match, so the node stays valid if the tree is refreshed while the
// caller uses it.
std::optional<ProcessTreeNode> GuardViewModel::nodeWithPid(int pid) const
{
    for (const ProcessTreeNode& node : m_audits.processTreeNodes) {
        if (node.pid == pid)
            return node;
    }
    return std::nullopt;
}

void GuardViewModel::resetTCCPermission(const QString& entryId)
{
    const QUuid id(entryId);
    for (const TCCPermissionEntry& entry : std::as_const(m_audits.tccPermissions)) {
        if (entry.id == id) {
            resetTCCPermission(TCCPermissionEntry(entry));
            return;
        }
    }
}

void GuardViewModel::revokeDormantPermission(const QString& itemId)
{
    if (!m_audits.dormantPermissionsReport)
        return;
    for (const DormantPermissionItem& item : std::as_const(m_audits.dormantPermissionsReport->dormantItems)) {
        // These ids are compared as text, unlike the alert and permission ids above, which are
        // parsed into QUuid first.
        if (item.id == itemId) {
            revokeDormantPermission(DormantPermissionItem(item));
            return;
        }
    }
}

void GuardViewModel::openTCCSettings(GuardTCCServices::GuardTCCService service)
{
    openTCCSettings(GuardTCCServices::category(service));
}

void GuardViewModel::terminateProcess(int pid)
{
    if (const auto node = nodeWithPid(pid))
        terminateProcess(*node);
}

void GuardViewModel::openVirusTotalForProcess(int pid)
{
    if (const auto node = nodeWithPid(pid))
        openVirusTotalForProcess(*node);
}

} // namespace zelvix
