import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// The menu-bar window's frame: the window's base colour edge to edge and, 7 pt inside it, the
// content on a rounded glass card (radius 16) with a gradient border and a drop shadow.
// The content fills the card; the frame takes its size from the content. The content is not
// clipped to the rounded shape (that needs graphics effects some renderers lack): keep it inside.
Rectangle {
    id: root
    default property alias content: holder.data
    readonly property real cornerRadius: 16
    readonly property real margin: 7

    color: DashboardPalette.backgroundTop
    implicitWidth: (holder.children.length > 0 ? holder.children[0].implicitWidth : 0) + 2 * margin
    implicitHeight: (holder.children.length > 0 ? holder.children[0].implicitHeight : 0) + 2 * margin

    SoftShadow {
        target: card
        cornerRadius: root.cornerRadius
        blur: 22
        offsetY: 10
        color: Qt.rgba(0, 0, 0, 0.4)
    }

    Item {
        id: card
        anchors.fill: parent
        anchors.margins: root.margin

        UltraThinMaterial {
            anchors.fill: parent
            radius: root.cornerRadius
        }
        Rectangle {
            anchors.fill: parent
            radius: root.cornerRadius
            gradient: Gradient {
                GradientStop { position: 0; color: Colors.withAlpha(DashboardPalette.frameFill, 0.82) }
                GradientStop { position: 1; color: Colors.withAlpha(DashboardPalette.backgroundBottom, 0.88) }
            }
        }
        Item {
            id: holder
            anchors.fill: parent
            onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
        }
        GradientBorder {
            anchors.fill: parent
            radius: root.cornerRadius
            lineWidth: 1
            stops: [Qt.rgba(1, 1, 1, 0.48), DashboardPalette.frameStroke, Qt.rgba(1, 1, 1, 0.1)]
        }
    }
}
