/*
 * Forwards each call from a screen straight to the window state of the same name, keeping no state
 * itself; the owner is also its QObject parent, so it cannot outlive the reference.
 */
#include "MenuBarScreenFlow.h"

#include "MenuBarView.h"

namespace zelvix {

MenuBarScreenFlow::MenuBarScreenFlow(MenuBarView& owner) : QObject(&owner), m_owner(owner) {}

void MenuBarScreenFlow::finishWelcome()
{
    m_owner.finishWelcome();
}

void MenuBarScreenFlow::grantOnboarding()
{
    m_owner.grantOnboarding();
}

void MenuBarScreenFlow::skipOnboarding()
{
    m_owner.skipOnboarding();
}

void MenuBarScreenFlow::closeSettings()
{
    m_owner.closeSettings();
}

void MenuBarScreenFlow::requestOnboardingFromSettings()
{
    m_owner.requestOnboardingFromSettings();
}

} // namespace zelvix
