#include "guard/GuardTCCService.h"

namespace zelvix::GuardTCCServices {

// Both enumerations list the services in one order, so a case converts by its position.
static_assert(static_cast<int>(GuardTCCService::CALENDAR) == static_cast<int>(TCCPermissionCategory::calendar));
static_assert(static_cast<int>(GuardTCCService::INPUT_MONITORING)
              == static_cast<int>(TCCPermissionCategory::inputMonitoring));
static_assert(TCCPermissionCategories::allCases.size() == 8);

GuardTCCService of(TCCPermissionCategory category)
{
    return static_cast<GuardTCCService>(category);
}

TCCPermissionCategory category(GuardTCCService service)
{
    return static_cast<TCCPermissionCategory>(service);
}

} // namespace zelvix::GuardTCCServices
