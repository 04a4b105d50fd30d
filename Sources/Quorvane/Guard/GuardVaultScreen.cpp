/*
 * Makes the controller the screen's QObject parent and relays the controller's vault signal,
 * signal to signal, as its own.
 */
#include "GuardVaultScreen.h"

namespace zelvix {

GuardVaultScreen::GuardVaultScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::quarantinedItemsChanged, this,
            &GuardVaultScreen::quarantinedItemsChanged);
}

} // namespace zelvix
