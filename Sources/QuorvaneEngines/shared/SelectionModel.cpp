/*
 * Keeps ticked ids in one set, so ticking twice has no further effect, and the bulk operations
 * work on the list passed in.
 */
#include "shared/SelectionModel.h"

namespace zelvix {

qsizetype SelectionModel::countAmong(const std::vector<QString>& ids) const
{
    // An id repeated in the list is counted each time.
    qsizetype count = 0;
    for (const QString& id : ids)
        count += m_ids.contains(id) ? 1 : 0;
    return count;
}

bool SelectionModel::allSelected(const std::vector<QString>& ids) const
{
    // An empty list counts as not all selected.
    if (ids.empty())
        return false;
    for (const QString& id : ids) {
        if (!m_ids.contains(id))
            return false;
    }
    return true;
}

void SelectionModel::toggle(const QString& id)
{
    // The removal reports whether the id was present, so one lookup decides.
    if (!m_ids.remove(id))
        m_ids.insert(id);
}

void SelectionModel::select(const std::vector<QString>& ids)
{
    for (const QString& id : ids)
        m_ids.insert(id);
}

void SelectionModel::deselect(const std::vector<QString>& ids)
{
    for (const QString& id : ids)
        m_ids.remove(id);
}

void SelectionModel::toggleAll(const std::vector<QString>& ids)
{
    // With one of three ticked, the first call ticks all three and the next unticks them.
    if (allSelected(ids))
        deselect(ids);
    else
        select(ids);
}

void SelectionModel::keepOnly(const std::vector<QString>& listed)
{
    // An empty list clears every tick.
    QSet<QString> kept;
    for (const QString& id : listed) {
        if (m_ids.contains(id))
            kept.insert(id);
    }
    m_ids = std::move(kept);
}

} // namespace zelvix
