/*
 * Hands the selected application's values and actions to QML by passing each call straight to the
 * screen model. It caches nothing: a getter asks the owner on every call, and three relayed owner
 * signals tell QML bindings when to ask again. Actions take the same route, so their effects come
 * back through those signals.
 */
#include "UninstallerAppDetail.h"

#include "AppUninstallerScreenModel.h"

namespace zelvix {

// The owner is also the QObject parent, so it deletes this object at the latest when it is itself
// destroyed.
UninstallerAppDetail::UninstallerAppDetail(AppUninstallerScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &AppUninstallerScreenModel::selectedAppChanged, this,
            &UninstallerAppDetail::selectedAppChanged);
    connect(&owner, &AppUninstallerScreenModel::isRunningChanged, this,
            &UninstallerAppDetail::isRunningChanged);
    // Signal-to-signal connection; of the properties here, it refreshes `leftoversAllOrNoneTitle`
    // alone.
    connect(&owner, &AppUninstallerScreenModel::detailActionsChanged, this,
            &UninstallerAppDetail::detailActionsChanged);
}

bool UninstallerAppDetail::hasSelectedApp() const
{
    return m_owner.hasSelectedApp();
}

QString UninstallerAppDetail::selectedName() const
{
    return m_owner.selectedName();
}

QString UninstallerAppDetail::selectedSizeText() const
{
    return m_owner.selectedSizeText();
}

QString UninstallerAppDetail::selectedPath() const
{
    return m_owner.selectedPath();
}

QString UninstallerAppDetail::selectedLastUseText() const
{
    return m_owner.selectedLastUseText();
}

QStringList UninstallerAppDetail::selectedOwnItems() const
{
    return m_owner.selectedOwnItems();
}

QString UninstallerAppDetail::selectedIcon() const
{
    return m_owner.selectedIcon();
}

QString UninstallerAppDetail::selectedSystemNote() const
{
    return m_owner.selectedSystemNote();
}

QString UninstallerAppDetail::selectedRemovalCommand() const
{
    return m_owner.selectedRemovalCommand();
}

bool UninstallerAppDetail::isRunning() const
{
    return m_owner.isRunning();
}

// The property is CONSTANT, so QML is never told of a replaced pointer: the owner must keep
// returning the same list object.
RecordListModel* UninstallerAppDetail::leftoverRows() const
{
    return m_owner.leftoverList();
}

QString UninstallerAppDetail::leftoversAllOrNoneTitle() const
{
    return m_owner.leftoversAllOrNoneTitle();
}

void UninstallerAppDetail::back()
{
    m_owner.back();
}

void UninstallerAppDetail::toggleLeftover(const QString& id)
{
    m_owner.toggleLeftover(id);
}

void UninstallerAppDetail::toggleAllLeftovers()
{
    m_owner.toggleAllLeftovers();
}

} // namespace zelvix
