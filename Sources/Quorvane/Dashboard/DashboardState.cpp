/*
 * Creates the state's two faces and feeds new rows to the top-processes model.
 */
#include "DashboardState.h"

#include "DashboardActions.h"
#include "DashboardProcesses.h"

namespace zelvix {

DashboardState::DashboardState(QObject* parent)
    : QObject(parent), m_processes(new DashboardProcesses(*this)), m_actions(new DashboardActions(*this))
{
}

void DashboardState::showTopProcesses(const QList<DashboardProcessItem>& rows)
{
    m_topProcessRows.setRows(rows);
    // Comes after setRows because listeners reread the rows from the model.
    emit topProcessesChanged();
}

} // namespace zelvix
