import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Tools"

// The command palette's layer over the window: black at 45 % that closes it when tapped, and
// the palette centred above it, scaling from 0.95 and fading in. Every showing builds a new
// palette (empty search, first row highlighted); its actions are answered here with the
// window's own.
Item {
    id: root
    /// The window's state.
    required property MenuBarView menuBar
    /// The dashboard state; may be null.
    property DashboardState viewModel
    signal dismiss()
    signal openSystemReport()

    opacity: visible ? 1 : 0
    Behavior on opacity {
        NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.45)
        MouseArea {
            objectName: "paletteDimmer"
            anchors.fill: parent
            onClicked: root.dismiss()
        }
    }

    Loader {
        id: palette
        objectName: "paletteLoader"
        anchors.centerIn: parent
        active: root.visible
        scale: root.visible ? 1 : 0.95
        Behavior on scale {
            NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        sourceComponent: CommandPaletteView {
            objectName: "commandPalette"
            onCloseRequested: root.dismiss()  // qmllint disable unqualified
            onSelectTab: (tab) => root.menuBar.selectedTab = tab
            onRunSmartCare: root.menuBar.selectedTab = MenuBarView.Tab.dashboard  // qmllint disable unqualified
            onPurgeRAM: if (root.viewModel) root.viewModel.actions.purgeMemoryNow()  // qmllint disable unqualified
            onOpenSystemReport: root.openSystemReport()  // qmllint disable unqualified
        }
    }
}
