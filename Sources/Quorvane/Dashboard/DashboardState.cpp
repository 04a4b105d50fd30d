#include "DashboardState.h"

#include "DashboardActions.h"
#include "DashboardProcesses.h"

#include <utility>

namespace zelvix {

DashboardState::DashboardState(QObject* parent)
    : QObject(parent), m_processes(new DashboardProcesses(*this)), m_actions(new DashboardActions(*this))
{
}

void DashboardState::showTopProcesses(const QList<DashboardProcessItem>& rows)
{
    if (m_rowsHeld)
        m_latestRows = rows;
    else
        m_topProcessRows.setRows(rows);
    emit topProcessesChanged();
}

void DashboardState::showHeldTopProcessRows()
{
    if (m_rowsHeld)
        m_topProcessRows.setRows(m_latestRows);
}

void DashboardState::holdTopProcessRows(bool held)
{
    if (m_rowsHeld == held)
        return;
    if (held) {
        m_latestRows = m_topProcessRows.rows();
        m_rowsHeld = true;
        return;
    }
    m_rowsHeld = false;
    // The dashboard's rows come back with the list a page beside it showed last.
    m_topProcessRows.setRows(std::exchange(m_latestRows, {}));
}

} // namespace zelvix
