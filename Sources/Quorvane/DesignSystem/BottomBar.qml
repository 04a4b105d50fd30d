import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The bar at the bottom of the menu-bar window: quit on the left, a centred title, settings
// on the right. The title is shown as given, on one line.
Item {
    id: root
    property string centerTitle
    signal centerTap()
    signal quit()
    signal settings()

    implicitWidth: row.implicitWidth + 28
    implicitHeight: row.implicitHeight + 20

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 8

        PlainButton {
            objectName: "quitButton"
            onClicked: root.quit()
            SymbolIcon { name: "power"; size: 13; color: SystemColors.pink }
        }
        Item { Layout.fillWidth: true }
        PlainButton {
            objectName: "centerButton"
            Layout.maximumWidth: Math.max(0, row.width - 2 * (13 + 2 * row.spacing))
            onClicked: root.centerTap()
            Text {
                text: root.centerTitle
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(12)
                color: SystemColors.primaryLabel
                opacity: 0.9
            }
        }
        Item { Layout.fillWidth: true }
        PlainButton {
            objectName: "settingsButton"
            onClicked: root.settings()
            SymbolIcon { name: "gearshape.fill"; size: 13; color: SystemColors.secondaryLabel }
        }
    }
}
