/*
 * Forwards a part of `DashboardState` to QML and keeps no values of its own. Reads, writes and
 * operations go straight to the owner, and the owner's change signals are passed on as this
 * object's signals. Bindings therefore update even when something else changed the state.
 */
#include "DashboardActions.h"

#include "DashboardState.h"

namespace zelvix {

// Being a child of the owner ties this object's lifetime to it, which keeps the `m_owner`
// reference valid.
DashboardActions::DashboardActions(DashboardState& owner) : QObject(&owner), m_owner(owner)
{
    // Signal-to-signal connections: the getters read the owner live, so there is no cached value
    // to refresh first.
    connect(&owner, &DashboardState::isPurgingManuallyChanged, this,
            &DashboardActions::isPurgingManuallyChanged);
    connect(&owner, &DashboardState::runningActionsChanged, this, &DashboardActions::runningActionsChanged);
    connect(&owner, &DashboardState::lastActionMessageChanged, this,
            &DashboardActions::lastActionMessageChanged);
    connect(&owner, &DashboardState::lastActionWasErrorChanged, this,
            &DashboardActions::lastActionWasErrorChanged);
    connect(&owner, &DashboardState::lastPurgeFreedTextChanged, this,
            &DashboardActions::lastPurgeFreedTextChanged);
}

bool DashboardActions::isPurgingManually() const
{
    return m_owner.isPurgingManually();
}

QStringList DashboardActions::runningActions() const
{
    return m_owner.runningActionsValue();
}

QString DashboardActions::lastActionMessage() const
{
    return m_owner.lastActionMessageValue();
}

void DashboardActions::setLastActionMessage(const QString& value)
{
    // Nothing is emitted here; a notification comes only when the owner announces the change.
    m_owner.setLastActionMessageValue(value);
}

bool DashboardActions::lastActionWasError() const
{
    return m_owner.lastActionWasError();
}

void DashboardActions::setLastActionWasError(bool value)
{
    m_owner.setLastActionWasError(value);
}

QString DashboardActions::lastPurgeFreedText() const
{
    return m_owner.lastPurgeFreedTextValue();
}

void DashboardActions::purgeMemoryNow()
{
    m_owner.purgeMemoryNow();
}

void DashboardActions::restart(RestartableServices::RestartableService service)
{
    m_owner.restart(service);
}

void DashboardActions::runAction(DashboardState::ActionKey key, const QString& argument)
{
    m_owner.runAction(key, argument);
}

} // namespace zelvix
