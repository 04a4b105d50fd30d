#pragma once

#include <QString>

namespace zelvix {

/// Where a screen leaves the outcome of an action for the window's dashboard state to show:
/// its last action message and whether that message reports an error. Main thread.
class ActionResultSink
{
public:
    virtual ~ActionResultSink() = default;
    virtual void report(const QString& message, bool isError) = 0;
};

} // namespace zelvix
