/*
 * Gives the orphaned data tab its scan state, groups, texts and actions, all read from or passed
 * to the screen model at the moment of the call. The only thing kept here is the reference to that
 * owner; its relayed signals make QML read the values again.
 */
#include "UninstallerOrphans.h"

#include "AppUninstallerScreenModel.h"

namespace zelvix {

UninstallerOrphans::UninstallerOrphans(AppUninstallerScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    // Stands behind `orphanedState` alone; the totals, titles and ticks follow `orphansChanged`.
    connect(&owner, &AppUninstallerScreenModel::loadingChanged, this, &UninstallerOrphans::loadingChanged);
    connect(&owner, &AppUninstallerScreenModel::orphansChanged, this, &UninstallerOrphans::orphansChanged);
    // Carries only the open or closed state of the confirmation. Its message and names are
    // announced by `orphansChanged`, since they depend on what is ticked.
    connect(&owner, &AppUninstallerScreenModel::confirmationChanged, this,
            &UninstallerOrphans::confirmationChanged);
}

Uninstaller::OrphanedState UninstallerOrphans::orphanedState() const
{
    return m_owner.orphanedState();
}

QString UninstallerOrphans::orphanedTotalText() const
{
    return m_owner.orphanedTotalText();
}

QString UninstallerOrphans::orphanedAllOrNoneTitle() const
{
    return m_owner.orphanedAllOrNoneTitle();
}

// Declared CONSTANT, so the list object has to stay the same one while QML holds it.
RecordListModel* UninstallerOrphans::orphanedGroupRows() const
{
    return m_owner.orphanedGroupList();
}

QString UninstallerOrphans::orphanedMoveTitle() const
{
    return m_owner.orphanedMoveTitle();
}

bool UninstallerOrphans::orphanedMoveEnabled() const
{
    return m_owner.orphanedMoveEnabled();
}

bool UninstallerOrphans::isCleaningOrphaned() const
{
    return m_owner.isCleaningOrphaned();
}

bool UninstallerOrphans::isConfirmingOrphanedMove() const
{
    return m_owner.isConfirmingOrphanedMove();
}

QString UninstallerOrphans::orphanedConfirmMessage() const
{
    return m_owner.orphanedConfirmMessage();
}

QString UninstallerOrphans::orphanedConfirmNames() const
{
    return m_owner.orphanedConfirmNames();
}

void UninstallerOrphans::loadOrphanedLeftovers()
{
    m_owner.loadOrphanedLeftovers();
}

void UninstallerOrphans::toggleOrphanedItem(const QString& id)
{
    m_owner.toggleOrphanedItem(id);
}

void UninstallerOrphans::toggleOrphanedGroup(const QString& groupId)
{
    m_owner.toggleOrphanedGroup(groupId);
}

void UninstallerOrphans::toggleAllOrphaned()
{
    m_owner.toggleAllOrphaned();
}

void UninstallerOrphans::requestTrashOrphaned()
{
    m_owner.requestTrashOrphaned();
}

// Request and confirm are separate calls, and their order is not checked here; that is left to the
// owner.
void UninstallerOrphans::confirmTrashOrphaned()
{
    m_owner.confirmTrashOrphaned();
}

} // namespace zelvix
