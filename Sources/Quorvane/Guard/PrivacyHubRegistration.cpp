/*
 * Makes the hub's classes known to QML as module "Zelvix" 1.0, some as types QML can create and
 * others as singletons. It has to run before QML that uses these names is loaded.
 */
#include "PrivacyHubRegistration.h"

#include "BlockedHostsState.h"
#include "GuardPrivacyNetworkState.h"
#include "PrivacyHubPresenters.h"
#include "PrivacyHubSystemPresenters.h"
#include "QuarantineMarkRemover.h"

#include <QQmlEngine>

namespace zelvix {

void registerPrivacyHubTypes()
{
    qmlRegisterType<GuardPrivacyNetworkState>("Zelvix", 1, 0, "GuardPrivacyNetworkState");
    qmlRegisterType<BlockedHostsState>("Zelvix", 1, 0, "BlockedHostsState");
    // QML can refer to this type but not create one; an attempt reports the given text.
    qmlRegisterUncreatableType<HostBlockerConfiguration>("Zelvix", 1, 0, "HostBlockerConfiguration",
                                                         QStringLiteral("made by the application"));
    // Stateless: one per engine.
    qmlRegisterSingletonType<PrivacyHubPresenters>(
        "Zelvix", 1, 0, "PrivacyHubPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new PrivacyHubPresenters; });
    // The function runs when an engine first needs the singleton, and that engine then owns the
    // object.
    qmlRegisterSingletonType<PrivacyHubSystemPresenters>(
        "Zelvix", 1, 0, "PrivacyHubSystemPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new PrivacyHubSystemPresenters; });
    qmlRegisterSingletonType<QuarantineMarkRemover>(
        "Zelvix", 1, 0, "QuarantineMarkRemover",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new QuarantineMarkRemover; });
}

} // namespace zelvix
