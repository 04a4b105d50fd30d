/*
 * Forwards the drilled-into folder's values and item operations to the owning
 * StorageLensScreenModel and keeps no copy of them. Change signals are chained from the owner's to
 * its own, so bindings on this object update with the owner's.
 */
#include "StorageLensFolder.h"

#include "StorageLensScreenModel.h"

namespace zelvix {

// Being the owner's QObject child, it is deleted with the owner, which is what keeps the stored
// reference valid. The item list has no signal to chain: its pointer stays constant.
StorageLensFolder::StorageLensFolder(StorageLensScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &StorageLensScreenModel::isDrillingDownChanged, this,
            &StorageLensFolder::isDrillingDownChanged);
    connect(&owner, &StorageLensScreenModel::folderTotalTextChanged, this,
            &StorageLensFolder::folderTotalTextChanged);
    connect(&owner, &StorageLensScreenModel::folderTotalBytesChanged, this,
            &StorageLensFolder::folderTotalBytesChanged);
}

bool StorageLensFolder::isDrillingDown() const
{
    return m_owner.isDrillingDown();
}

RecordListModel* StorageLensFolder::folderItems() const
{
    return m_owner.folderItems();
}

QString StorageLensFolder::folderTotalText() const
{
    return m_owner.folderTotalText();
}

double StorageLensFolder::folderTotalBytes() const
{
    return m_owner.folderTotalBytes();
}

double StorageLensFolder::shareBarWidth(double sizeBytes, double parentTotal, double rowWidth) const
{
    return m_owner.shareBarWidth(sizeBytes, parentTotal, rowWidth);
}

void StorageLensFolder::drillDown(const QString& id)
{
    m_owner.drillDown(id);
}

void StorageLensFolder::reveal(const QString& id)
{
    m_owner.reveal(id);
}

void StorageLensFolder::askToTrash(const QString& id)
{
    m_owner.askToTrash(id);
}

} // namespace zelvix
