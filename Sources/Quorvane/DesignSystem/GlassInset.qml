import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A padded glass panel: the content with 10 pt of padding on the material and the tile fill, a
// faint accent sheen fading out by the vertical centre, a gradient hairline border and a soft
// drop shadow. The content fills the panel; the panel takes its size from the content.
Item {
    id: root
    property real cornerRadius: 12
    default property alias content: holder.data

    implicitWidth: (holder.children.length > 0 ? holder.children[0].implicitWidth : 0) + 20
    implicitHeight: (holder.children.length > 0 ? holder.children[0].implicitHeight : 0) + 20

    SoftShadow {
        target: root
        x: -margin
        y: -margin
        cornerRadius: root.cornerRadius
        blur: 20
        offsetY: 9
        color: Qt.rgba(0, 0, 0, 0.34)
    }
    UltraThinMaterial {
        anchors.fill: parent
        radius: root.cornerRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: DashboardPalette.tileFill
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0; color: Colors.withAlpha(DashboardPalette.accent, 0.1) }
            GradientStop { position: 0.5; color: Colors.withAlpha(DashboardPalette.accent, 0) }
        }
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 10
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
    }
    GradientBorder {
        anchors.fill: parent
        radius: root.cornerRadius
        lineWidth: 0.6
        stops: [Qt.rgba(1, 1, 1, 0.3), Qt.rgba(1, 1, 1, 0.12), Qt.rgba(1, 1, 1, 0.06)]
    }
}
