#pragma once

#include "DashboardViewModel.h"

#include <QVariantList>

namespace zelvix {

/// What the hung-applications banners read, frozen at one moment: for a screenshot of a
/// banner over a process the test stopped (the dashboard state counts a stopped process as
/// paused, so it never lists one). A dashboard state of its own whose actions do nothing.
class HungAppsSnapshot : public DashboardViewModel
{
    Q_OBJECT

public:
    /// `rows` are the processes as the dashboard state hands them to QML (maps of their fields).
    explicit HungAppsSnapshot(QVariantList rows, QObject* parent = nullptr);
    /// The hung `rows` among the other processes of `processes` (the process table's view).
    HungAppsSnapshot(const QVariantList& processes, QVariantList rows, QObject* parent = nullptr);

    void quitUnresponsiveProcess(qint32) override {}
    void ignoreUnresponsiveProcesses() override {}
    void quitAllUnresponsive() override {}

protected:
    QVariantList unresponsiveProcessesValue() const override { return m_rows; }
    QVariantList unresponsiveProcessIDsValue() const override { return m_ids; }
    QVariantList topProcessesValue() const override { return m_processes; }

private:
    QVariantList m_rows;
    QVariantList m_ids;
    QVariantList m_processes;
};

} // namespace zelvix
