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
        return facilities;
    }());
    return list;
}

} // namespace zelvix
