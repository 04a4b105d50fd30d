/*
 * Forwards reads, writes and actions to the dashboard state and holds nothing but a reference to
 * it, so there is no second copy to keep in step. A call goes down to the state; news comes back
 * up as a signal of the state, which is passed on here and makes QML read the getter again. The
 * setters and actions therefore emit nothing themselves.
 */
#include "DashboardProcesses.h"

#include "DashboardState.h"

namespace zelvix {

// The state is both parent and owner: QObject deletes this child with it, so the reference stays
// valid for the child's life. DashboardState calls this from its own initializer list, when its
// pure virtual getters cannot yet be called, so the body may only connect signals.
DashboardProcesses::DashboardProcesses(DashboardState& owner) : QObject(&owner), m_owner(owner)
{
    // Signal connected to signal: the state's emission is repeated from this object, which is
    // where the QML bindings listen. A new notifying property needs its own line here, or QML
    // would keep showing the old value.
    connect(&owner, &DashboardState::topProcessesChanged, this, &DashboardProcesses::topProcessesChanged);
    connect(&owner, &DashboardState::unresponsiveProcessIDsChanged, this,
            &DashboardProcesses::unresponsiveProcessIDsChanged);
    connect(&owner, &DashboardState::unresponsiveProcessesChanged, this,
            &DashboardProcesses::unresponsiveProcessesChanged);
    connect(&owner, &DashboardState::restartingProcessIDsChanged, this,
            &DashboardProcesses::restartingProcessIDsChanged);
    connect(&owner, &DashboardState::isRejuvenatingProcessesChanged, this,
            &DashboardProcesses::isRejuvenatingProcessesChanged);
    connect(&owner, &DashboardState::processSortModeChanged, this,
            &DashboardProcesses::processSortModeChanged);
    connect(&owner, &DashboardState::topProcessesLimitChanged, this,
            &DashboardProcesses::topProcessesLimitChanged);
}

// The state returns a reference to its model's rows; the copy made here shares its data until one
// side changes, so it is cheap.
QList<DashboardProcessItem> DashboardProcesses::topProcesses() const
{
    return m_owner.topProcessesValue();
}

// The model is a member of the state, so callers must not delete it.
TopProcessListModel* DashboardProcesses::topProcessRows() const
{
    return m_owner.topProcessRows();
}

QList<int> DashboardProcesses::unresponsiveProcessIDs() const
{
    return m_owner.unresponsiveProcessIDsValue();
}

QList<DashboardProcessItem> DashboardProcesses::unresponsiveProcesses() const
{
    return m_owner.unresponsiveProcessesValue();
}

QList<int> DashboardProcesses::restartingProcessIDs() const
{
    return m_owner.restartingProcessIDsValue();
}

bool DashboardProcesses::isRejuvenatingProcesses() const
{
    return m_owner.isRejuvenatingProcesses();
}

DashboardState::SortMode DashboardProcesses::processSortMode() const
{
    return m_owner.processSortModeValue();
}

// Storing the mode and announcing it are left to the state, whose signal comes back through the
// constructor's connection.
void DashboardProcesses::setProcessSortMode(DashboardState::SortMode value)
{
    m_owner.setProcessSortModeValue(value);
}

int DashboardProcesses::topProcessesLimit() const
{
    return m_owner.topProcessesLimit();
}

// The value goes on unchecked; DashboardViewModel raises negatives to zero, so after setting -3
// the getter gives 0.
void DashboardProcesses::setTopProcessesLimit(int value)
{
    m_owner.setTopProcessesLimit(value);
}

void DashboardProcesses::rejuvenateBackgroundProcesses()
{
    m_owner.rejuvenateBackgroundProcesses();
}

void DashboardProcesses::quitApplication(const DashboardProcessItem& row)
{
    m_owner.quitApplication(row);
}

void DashboardProcesses::forceQuitApplication(const DashboardProcessItem& row)
{
    m_owner.forceQuitApplication(row);
}

void DashboardProcesses::restartApplication(const DashboardProcessItem& row)
{
    m_owner.restartApplication(row);
}

void DashboardProcesses::togglePauseProcess(const DashboardProcessItem& row)
{
    m_owner.togglePauseProcess(row);
}

void DashboardProcesses::toggleEfficiencyModeProcess(const DashboardProcessItem& row)
{
    m_owner.toggleEfficiencyModeProcess(row);
}

void DashboardProcesses::rejuvenateProcess(const DashboardProcessItem& row)
{
    m_owner.rejuvenateProcess(row);
}

void DashboardProcesses::forceRefreshProcesses()
{
    m_owner.forceRefreshProcesses();
}

void DashboardProcesses::quitUnresponsiveProcess(qint32 id)
{
    m_owner.quitUnresponsiveProcess(id);
}

void DashboardProcesses::ignoreUnresponsiveProcesses()
{
    m_owner.ignoreUnresponsiveProcesses();
}

void DashboardProcesses::quitAllUnresponsive()
{
    m_owner.quitAllUnresponsive();
}

} // namespace zelvix
