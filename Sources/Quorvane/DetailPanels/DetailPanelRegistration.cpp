#include "DetailPanelRegistration.h"

#include "DetailFlyoutContent.h"
#include "DetailPresenters.h"
#include "DiskDetailViewModel.h"
#include "HostWindowReader.h"
#include "NetworkDetailViewModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerDetailPanelTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix";
    qmlRegisterSingletonType<DetailPresenters>(
        uri, 1, 0, "DetailPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new DetailPresenters; });
    qmlRegisterType<HostWindowReader>(uri, 1, 0, "HostWindowReader");
    qmlRegisterType<DiskDetailViewModel>(uri, 1, 0, "DiskDetailViewModel");
    qmlRegisterType<NetworkDetailViewModel>(uri, 1, 0, "NetworkDetailViewModel");
    qmlRegisterUncreatableType<DetailFlyoutContent>(uri, 1, 0, "DetailFlyoutContent",
                                                    QStringLiteral("Made by the detail flyout's window"));
}

} // namespace zelvix
