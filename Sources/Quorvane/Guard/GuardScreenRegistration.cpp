#include "GuardScreenRegistration.h"

namespace zelvix {

void registerGuardScreenTypes()
{
    // `GuardPresenters`, `DialogPathPicker` and `GuardClipboard` are declared to QML by their
    // classes (module "Zelvix"); nothing is left to register by hand.
}

} // namespace zelvix
