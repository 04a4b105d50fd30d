import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A full-width card with the tile's glass look (radius 11); its height follows its content,
// padded by 11 pt and anchored to the top-leading corner.
Item {
    id: root
    default property alias content: holder.data

    Layout.fillWidth: true
    implicitWidth: holder.childrenRect.width + 22
    implicitHeight: holder.childrenRect.height + 22

    UltraThinMaterial {
        anchors.fill: parent
        radius: 11
    }
    Rectangle {
        anchors.fill: parent
        radius: 11
        color: DashboardPalette.tileFill
    }
    Item {
        id: holder
        x: 11
        y: 11
        width: root.width - 22
        height: root.height - 22
    }
    Rectangle {
        anchors.fill: parent
        radius: 11
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
