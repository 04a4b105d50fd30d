#include "PrivacyHubRegistration.h"

#include "GuardPrivacyNetworkState.h"
#include "PrivacyHubPresenters.h"

#include <QQmlEngine>

namespace zelvix {

void registerPrivacyHubTypes()
{
    qmlRegisterType<GuardPrivacyNetworkState>("Zelvix", 1, 0, "GuardPrivacyNetworkState");
    // Stateless: one per engine.
    qmlRegisterSingletonType<PrivacyHubPresenters>(
        "Zelvix", 1, 0, "PrivacyHubPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new PrivacyHubPresenters; });
}

} // namespace zelvix
