#include "GuardRegistration.h"

namespace zelvix {

void registerGuardTypes()
{
    // `GuardViewModel` (with `create()` as its singleton factory) and `GuardController` are
    // declared to QML by their classes (module "Zelvix"); nothing is left to register by hand.
}

} // namespace zelvix
