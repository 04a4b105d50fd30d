#include "GuardFindingsScreen.h"

namespace zelvix {

GuardFindingsScreen::GuardFindingsScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    // Operations only: nothing of its own to announce.
}

} // namespace zelvix
