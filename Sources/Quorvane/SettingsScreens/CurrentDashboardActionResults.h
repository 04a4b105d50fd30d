#pragma once

#include "settings/ActionResultSink.h"

namespace zelvix {

/// Reports into the dashboard state of the open window (`DashboardViewModel::current()`);
/// nothing happens while there is none. Main thread.
class CurrentDashboardActionResults final : public ActionResultSink
{
public:
    void report(const QString& message, bool isError) override;
};

} // namespace zelvix
