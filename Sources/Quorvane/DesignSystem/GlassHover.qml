import QtQuick
import Zelvix.DesignSystem

// The hover effect: while the pointer is over the content it grows to 1.02 about its centre
// and its brightness rises by 0.04, both springing (snappy) to their new values. The brightness
// is a white veil of that strength over the content's frame, rounded by `cornerRadius`.
// The content fills the decorated frame; the frame takes its size from the content.
Item {
    id: root
    default property alias content: holder.data
    property real cornerRadius: 0
    property bool isHovered: false
    property real brightness: isHovered ? 0.04 : 0

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Behavior on brightness {
        NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }

    Item {
        id: frame
        anchors.fill: parent
        scale: root.isHovered ? 1.02 : 1.0
        Behavior on scale {
            NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }

        Item {
            id: holder
            anchors.fill: parent
            onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
        }
        Rectangle {
            objectName: "brightnessVeil"
            anchors.fill: parent
            radius: root.cornerRadius
            color: "white"
            opacity: Math.max(0, root.brightness)
            visible: opacity > 0
        }
    }

    HoverHandler {
        onHoveredChanged: root.isHovered = hovered
    }
}
