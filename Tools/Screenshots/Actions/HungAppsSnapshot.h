#pragma once

#include <QObject>
#include <QVariantList>

namespace zelvix {

/// What the hung-applications banners read, frozen at one moment: for a screenshot of a
/// banner over a process the test stopped (the dashboard state counts a stopped process as
/// paused, so it never lists one). Its actions do nothing.
class HungAppsSnapshot : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList unresponsiveProcesses MEMBER m_rows CONSTANT)
    Q_PROPERTY(QVariantList unresponsiveProcessIDs MEMBER m_ids CONSTANT)
    Q_PROPERTY(QVariantList topProcesses MEMBER m_processes CONSTANT)

public:
    /// `rows` are the processes as the dashboard state hands them to QML (maps of their fields).
    explicit HungAppsSnapshot(QVariantList rows, QObject* parent = nullptr);
    /// The hung `rows` among the other processes of `processes` (the process table's view).
    HungAppsSnapshot(const QVariantList& processes, QVariantList rows, QObject* parent = nullptr);

    Q_INVOKABLE void quitUnresponsiveProcess(int) {}
    Q_INVOKABLE void ignoreUnresponsiveProcesses() {}
    Q_INVOKABLE void quitAllUnresponsive() {}

private:
    QVariantList m_rows;
    QVariantList m_ids;
    QVariantList m_processes;
};

} // namespace zelvix
