import QtQuick
import Zelvix.DesignSystem

// The glass card surface: the translucent material and the tile fill behind the content, a
// 0.5 pt white border at 0.12 over it. No padding, clipping or shadow: the caller pads its
// content. The content fills the card; the card takes its size from the content.
Item {
    id: root
    property real cornerRadius: 0
    default property alias content: holder.data

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    UltraThinMaterial {
        anchors.fill: parent
        radius: root.cornerRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: DashboardPalette.tileFill
    }
    Item {
        id: holder
        anchors.fill: parent
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
