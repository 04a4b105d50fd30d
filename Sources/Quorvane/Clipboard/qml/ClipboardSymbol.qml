import QtQuick
import Zelvix.DesignSystem

// A symbol button of the clipboard strip: the symbol alone is drawn, in one colour, and
// a slightly larger area around it takes the click.
Item {
    id: root
    property alias name: icon.name
    property alias size: icon.size
    property alias color: icon.color
    property alias hovered: mouse.containsMouse
    signal clicked()

    implicitWidth: icon.implicitWidth
    implicitHeight: icon.implicitHeight

    SymbolIcon {
        id: icon
        anchors.fill: parent
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
