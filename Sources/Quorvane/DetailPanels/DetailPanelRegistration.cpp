#include "DetailPanelRegistration.h"

#include "DetailFlyoutContent.h"
#include "DetailPresenters.h"
#include "DiskDetailViewModel.h"
#include "HostWindowReader.h"
#include "PathCopyConfirmation.h"
#include "ProcessDetailListModel.h"
#include "ProcessPagePresenters.h"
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
    qmlRegisterSingletonType<ProcessPagePresenters>(
        uri, 1, 0, "ProcessPages", [](QQmlEngine*, QJSEngine*) -> QObject* { return new ProcessPagePresenters; });
    qmlRegisterType<ProcessDetailListModel>(uri, 1, 0, "ProcessDetailListModel");
    qmlRegisterType<PathCopyConfirmation>(uri, 1, 0, "PathCopyConfirmation");
    qmlRegisterType<DiskDetailViewModel>(uri, 1, 0, "DiskDetailViewModel");
    qmlRegisterType<NetworkDetailViewModel>(uri, 1, 0, "NetworkDetailViewModel");
    qmlRegisterUncreatableType<DetailFlyoutContent>(uri, 1, 0, "DetailFlyoutContent",
                                                    QStringLiteral("Made by the detail flyout's window"));
}

} // namespace zelvix
