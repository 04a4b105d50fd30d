#include "RunningDesktopApplications.h"

#include "XcbTopLevelWindowSource.h"
#include "linux/DBusBusNameOwners.h"
#include "linux/DesktopRunningApplicationList.h"

namespace zelvix {

platform::RunningApplicationList& RunningDesktopApplications::shared()
{
    static XcbTopLevelWindowSource windows;
    static platform::DBusBusNameOwners busNames;
    static platform::DesktopRunningApplicationList list([] {
        platform::DesktopRunningApplicationList::Facilities facilities;
        facilities.windows = &windows;
        facilities.busNames = &busNames;
        // The dashboard's responsiveness check lists the applications right after its
        // sample of the process table.
        facilities.tableAge = std::chrono::seconds(2);
        return facilities;
    }());
    return list;
}

} // namespace zelvix
