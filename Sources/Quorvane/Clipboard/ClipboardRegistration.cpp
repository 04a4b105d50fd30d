/*
 * Registers the strip and its row model with QML by hand, the strip as a singleton shared by every
 * engine and the model as a type QML can name but not create.
 */
#include "ClipboardRegistration.h"

#include "ClipboardHistoryListModel.h"
#include "ClipboardHistoryPanel.h"

#include <QQmlEngine>

namespace zelvix {

void registerClipboardTypes()
{
    // The one strip of the application, whichever engine asks for it.
    qmlRegisterSingletonType<ClipboardHistoryPanel>(
        "Zelvix", 1, 0, "ClipboardHistoryPanel", [](QQmlEngine*, QJSEngine*) -> ClipboardHistoryPanel* {
            auto* panel = &ClipboardHistoryPanel::shared();
            // Keeps an engine from deleting the static object on its own destruction.
            QQmlEngine::setObjectOwnership(panel, QQmlEngine::CppOwnership);
            return panel;
        });
    qmlRegisterUncreatableType<ClipboardHistoryListModel>("Zelvix", 1, 0, "ClipboardHistoryListModel",
                                                          QStringLiteral("Made by the clipboard panel"));
}

} // namespace zelvix
