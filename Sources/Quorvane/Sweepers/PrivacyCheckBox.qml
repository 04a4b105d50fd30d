import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A square check box without a label: filled with the accent colour and a check mark when
// ticked, an outline when not.
Rectangle {
    id: root
    property bool checked: false
    signal toggled(bool value)

    implicitWidth: 14
    implicitHeight: 14
    radius: 3.5
    color: checked ? DashboardPalette.accent : "transparent"
    border.width: checked ? 0 : 1.2
    border.color: Qt.rgba(1, 1, 1, 0.45)

    SymbolIcon {
        anchors.centerIn: parent
        visible: root.checked
        name: "checkmark"
        size: 10
        color: "white"
    }
    MouseArea {
        anchors.fill: parent
        anchors.margins: -4
        cursorShape: Qt.PointingHandCursor
        onClicked: root.toggled(!root.checked)
    }
}
