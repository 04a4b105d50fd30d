#include "maintenance/MaintenanceActionError.h"

#include "texts/Text.h"

namespace zelvix {

MaintenanceActionError MaintenanceActionError::notAvailable()
{
    return MaintenanceActionError(Kind::notAvailable, t(LocalizedKey::notAvailableOnThisSystem));
}

} // namespace zelvix
