#include "SettingsScreenRegistration.h"

#include "GuardianAddPatternFieldModel.h"
#include "OnboardingViewModel.h"
#include "SettingsViewModel.h"
#include "UpdatesPanelModel.h"
#include "WelcomeViewModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerSettingsScreenTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix.SettingsScreens";
    qmlRegisterType<SettingsViewModel>(uri, 1, 0, "SettingsViewModel");
    qmlRegisterType<UpdatesPanelModel>(uri, 1, 0, "UpdatesPanelModel");
    qmlRegisterType<GuardianAddPatternFieldModel>(uri, 1, 0, "GuardianAddPatternFieldModel");
    qmlRegisterType<OnboardingViewModel>(uri, 1, 0, "OnboardingViewModel");
    qmlRegisterType<WelcomeViewModel>(uri, 1, 0, "WelcomeViewModel");
}

} // namespace zelvix
