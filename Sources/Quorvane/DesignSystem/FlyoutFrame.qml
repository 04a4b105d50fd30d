import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// The detail flyout's frame: the content on a rounded glass surface of `cornerRadius` with a
// gradient border. No base colour, shadow or outer margin. The content fills the frame and is
// not clipped to the rounded shape: keep it inside.
Item {
    id: root
    property real cornerRadius: 16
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
        gradient: Gradient {
            GradientStop { position: 0; color: Colors.withAlpha(DashboardPalette.frameFill, 0.92) }
            GradientStop { position: 1; color: Colors.withAlpha(DashboardPalette.backgroundBottom, 0.92) }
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
        stops: [Qt.rgba(1, 1, 1, 0.3), DashboardPalette.frameStroke, Qt.rgba(1, 1, 1, 0.08)]
    }
}
