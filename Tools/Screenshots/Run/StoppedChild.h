#pragma once

#include <QVariantMap>

#include <sys/types.h>

namespace zelvix {

/// A child that sleeps and, once stopped, answers nothing: what the screenshot run shows the
/// hung-application banners over. Killed and reaped when this goes.
class StoppedChild
{
public:
    StoppedChild();
    ~StoppedChild();
    StoppedChild(const StoppedChild&) = delete;
    StoppedChild& operator=(const StoppedChild&) = delete;

    /// Stops it; given a moment after the start, it has loaded its program by then.
    void stop();
    /// The child as the dashboard state hands a process row to QML; empty until it stopped.
    QVariantMap row() const;

private:
    pid_t m_pid = -1;
};

} // namespace zelvix
