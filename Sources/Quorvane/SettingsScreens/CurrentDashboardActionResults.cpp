#include "CurrentDashboardActionResults.h"

#include "DashboardViewModel.h"

namespace zelvix {

void CurrentDashboardActionResults::report(const QString& message, bool isError)
{
    if (DashboardViewModel* dashboard = DashboardViewModel::current()) {
        dashboard->setLastActionMessage(message);
        dashboard->setLastActionWasError(isError);
    }
}

} // namespace zelvix
