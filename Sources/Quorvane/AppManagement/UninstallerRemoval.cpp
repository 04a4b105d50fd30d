/*
 * Backs the Uninstall and Reset buttons with a stateless pass-through to the screen model. Each
 * button has a request step and a confirm step, with `isConfirmingUninstall` and
 * `isConfirmingReset` telling QML which confirmation is open.
 */
#include "UninstallerRemoval.h"

#include "AppUninstallerScreenModel.h"

namespace zelvix {

UninstallerRemoval::UninstallerRemoval(AppUninstallerScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    // Covers the enabled and running flags, and also `uninstallConfirmMessage`, which can change
    // without another application being selected.
    connect(&owner, &AppUninstallerScreenModel::detailActionsChanged, this,
            &UninstallerRemoval::detailActionsChanged);
    connect(&owner, &AppUninstallerScreenModel::confirmationChanged, this,
            &UninstallerRemoval::confirmationChanged);
    // Needed for `uninstallConfirmTitle` and `resetConfirmMessage`, which would otherwise keep
    // showing the previous application's text in QML.
    connect(&owner, &AppUninstallerScreenModel::selectedAppChanged, this,
            &UninstallerRemoval::selectedAppChanged);
}

bool UninstallerRemoval::resetEnabled() const
{
    return m_owner.resetEnabled();
}

bool UninstallerRemoval::uninstallEnabled() const
{
    return m_owner.uninstallEnabled();
}

bool UninstallerRemoval::isUninstalling() const
{
    return m_owner.isUninstalling();
}

bool UninstallerRemoval::isResetting() const
{
    return m_owner.isResetting();
}

bool UninstallerRemoval::isConfirmingUninstall() const
{
    return m_owner.isConfirmingUninstall();
}

bool UninstallerRemoval::isConfirmingReset() const
{
    return m_owner.isConfirmingReset();
}

QString UninstallerRemoval::uninstallConfirmTitle() const
{
    return m_owner.uninstallConfirmTitle();
}

QString UninstallerRemoval::uninstallConfirmMessage() const
{
    return m_owner.uninstallConfirmMessage();
}

QString UninstallerRemoval::resetConfirmMessage() const
{
    return m_owner.resetConfirmMessage();
}

void UninstallerRemoval::requestUninstall()
{
    m_owner.requestUninstall();
}

void UninstallerRemoval::requestReset()
{
    m_owner.requestReset();
}

// Forwards without looking at `isConfirmingUninstall`; whether a confirmation must be open is the
// owner's decision.
void UninstallerRemoval::confirmUninstall()
{
    m_owner.confirmUninstall();
}

void UninstallerRemoval::confirmReset()
{
    m_owner.confirmReset();
}

} // namespace zelvix
