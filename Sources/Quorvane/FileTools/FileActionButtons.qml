import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// A found file's three actions: reveal it in the file manager, open it, preview it.
RowLayout {
    id: root
    property real symbolSize: 10.5
    signal reveal()
    signal open()
    signal preview()

    spacing: 6
    SymbolButton {
        objectName: "revealButton"
        symbol: "folder"
        symbolSize: root.symbolSize
        tooltip: Texts.text.fileActionRevealInFinder
        onClicked: root.reveal()
    }
    SymbolButton {
        objectName: "openButton"
        symbol: "arrow.up.forward.app"
        symbolSize: root.symbolSize
        tooltip: Texts.text.fileActionOpen
        onClicked: root.open()
    }
    SymbolButton {
        objectName: "previewButton"
        symbol: "eye"
        symbolSize: root.symbolSize
        tooltip: Texts.text.fileActionQuickLook
        onClicked: root.preview()
    }
}
