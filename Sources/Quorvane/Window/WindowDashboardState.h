#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>

namespace zelvix {

/// What the menu-bar window asks of the dashboard state: sampling while the window is on
/// screen, an immediate sample, and the top-process limit its height depends on. The window
/// reaches the state through this interface (typed calls, checked when built) and QML reads
/// the state's properties itself. Main thread.
class WindowDashboardState
{
public:
    virtual ~WindowDashboardState() = default;

    virtual void startRefreshing() = 0;
    virtual void stopRefreshing() = 0;
    /// Samples every figure again at once.
    virtual void refreshNow() = 0;
    virtual int topProcessesLimit() const = 0;
    /// Calls `onChange` after every change of `topProcessesLimit()`, as long as `context` lives.
    virtual QMetaObject::Connection onTopProcessesLimitChanged(QObject* context, std::function<void()> onChange) = 0;
};

} // namespace zelvix

Q_DECLARE_INTERFACE(zelvix::WindowDashboardState, "com.zelvix.WindowDashboardState")
