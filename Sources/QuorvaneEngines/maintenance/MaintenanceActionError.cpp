/*
 * Builds the error for an absent tool, pairing its kind with translated text.
 */
#include "maintenance/MaintenanceActionError.h"

#include "texts/Text.h"

namespace zelvix {

MaintenanceActionError MaintenanceActionError::notAvailable()
{
    return MaintenanceActionError(Kind::notAvailable, t("notAvailableOnThisSystem"_key));
}

} // namespace zelvix
