/*
 * Passes the list's selection calls straight to the screen model and repeats two of its signals,
 * so QML can bind to a small object. It keeps no state of its own, so the two cannot disagree.
 */
#include "LargeFileSelection.h"

#include "LargeFileFinderScreenModel.h"

namespace zelvix {

// The owner is also the QObject parent, so the reference stays valid for this object's life. The
// owner is still being constructed here, so only connect to it and do not read its values.
LargeFileSelection::LargeFileSelection(LargeFileFinderScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &LargeFileFinderScreenModel::selectionChanged, this,
            &LargeFileSelection::selectionChanged);
    connect(&owner, &LargeFileFinderScreenModel::shownFilesChanged, this,
            &LargeFileSelection::shownFilesChanged);
}

QString LargeFileSelection::summaryText() const
{
    return m_owner.summaryText();
}

bool LargeFileSelection::showsSelectAll() const
{
    return m_owner.showsSelectAll();
}

QString LargeFileSelection::selectAllTitle() const
{
    return m_owner.selectAllTitle();
}

bool LargeFileSelection::hasSelection() const
{
    return m_owner.hasSelection();
}

void LargeFileSelection::toggleSelection(const QString& id)
{
    m_owner.toggleSelection(id);
}

void LargeFileSelection::selectOlderThanYear()
{
    m_owner.selectOlderThanYear();
}

void LargeFileSelection::selectArchives()
{
    m_owner.selectArchives();
}

void LargeFileSelection::toggleSelectAll()
{
    m_owner.toggleSelectAll();
}

void LargeFileSelection::reveal(const QString& id)
{
    m_owner.reveal(id);
}

void LargeFileSelection::open(const QString& id)
{
    m_owner.open(id);
}

void LargeFileSelection::preview(const QString& id)
{
    m_owner.preview(id);
}

} // namespace zelvix
