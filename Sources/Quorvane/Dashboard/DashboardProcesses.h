#pragma once

#include "DashboardState.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the dashboard state gives the process lists, the hung-applications banner and the process
/// inspector (`viewModel.processes`): the sampled top processes, the hung and restarting ones, the
/// list's order and length, and the actions on a row as QML received it. Every value and operation
/// is the dashboard state's own under the same name, announced when the state announces it.
class DashboardProcesses : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("reached through DashboardState.processes")
    Q_PROPERTY(QList<zelvix::DashboardProcessItem> topProcesses READ topProcesses NOTIFY topProcessesChanged)
    /// The same rows as a list model (role `entry`), for a list that keeps its delegates.
    Q_PROPERTY(zelvix::TopProcessListModel* topProcessRows READ topProcessRows CONSTANT)
    Q_PROPERTY(
        QList<int> unresponsiveProcessIDs READ unresponsiveProcessIDs NOTIFY unresponsiveProcessIDsChanged)
    Q_PROPERTY(QList<zelvix::DashboardProcessItem> unresponsiveProcesses READ unresponsiveProcesses NOTIFY
                   unresponsiveProcessesChanged)
    Q_PROPERTY(QList<int> restartingProcessIDs READ restartingProcessIDs NOTIFY restartingProcessIDsChanged)
    Q_PROPERTY(
        bool isRejuvenatingProcesses READ isRejuvenatingProcesses NOTIFY isRejuvenatingProcessesChanged)
    /// Setting it re-samples at once.
    Q_PROPERTY(zelvix::DashboardState::SortMode processSortMode READ processSortMode WRITE setProcessSortMode
                   NOTIFY processSortModeChanged)
    /// Setting it re-samples at once; the window's height follows it.
    Q_PROPERTY(int topProcessesLimit READ topProcessesLimit WRITE setTopProcessesLimit NOTIFY
                   topProcessesLimitChanged)

public:
    explicit DashboardProcesses(DashboardState& owner);

    QList<DashboardProcessItem> topProcesses() const;
    TopProcessListModel* topProcessRows() const;
    QList<int> unresponsiveProcessIDs() const;
    QList<DashboardProcessItem> unresponsiveProcesses() const;
    QList<int> restartingProcessIDs() const;
    bool isRejuvenatingProcesses() const;
    DashboardState::SortMode processSortMode() const;
    void setProcessSortMode(DashboardState::SortMode value);
    int topProcessesLimit() const;
    void setTopProcessesLimit(int value);

    /// `DashboardState::rejuvenateBackgroundProcesses`.
    Q_INVOKABLE void rejuvenateBackgroundProcesses();
    /// `DashboardState::quitApplication`.
    Q_INVOKABLE void quitApplication(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::forceQuitApplication`.
    Q_INVOKABLE void forceQuitApplication(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::restartApplication`.
    Q_INVOKABLE void restartApplication(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::togglePauseProcess`.
    Q_INVOKABLE void togglePauseProcess(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::toggleEfficiencyModeProcess`.
    Q_INVOKABLE void toggleEfficiencyModeProcess(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::rejuvenateProcess`.
    Q_INVOKABLE void rejuvenateProcess(const zelvix::DashboardProcessItem& row);
    /// `DashboardState::forceRefreshProcesses`.
    Q_INVOKABLE void forceRefreshProcesses();
    /// `DashboardState::quitUnresponsiveProcess`.
    Q_INVOKABLE void quitUnresponsiveProcess(qint32 id);
    /// `DashboardState::ignoreUnresponsiveProcesses`.
    Q_INVOKABLE void ignoreUnresponsiveProcesses();
    /// `DashboardState::quitAllUnresponsive`.
    Q_INVOKABLE void quitAllUnresponsive();

signals:
    void topProcessesChanged();
    void unresponsiveProcessIDsChanged();
    void unresponsiveProcessesChanged();
    void restartingProcessIDsChanged();
    void isRejuvenatingProcessesChanged();
    void processSortModeChanged();
    void topProcessesLimitChanged();

private:
    DashboardState& m_owner;
};

} // namespace zelvix
