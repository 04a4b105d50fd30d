import QtQuick
import QtQuick.Controls

// Placed inside a `Text` that may be cut at its end: while the text is cut and the pointer
// rests on it, its whole text shows as the tooltip.
Item {
    id: root
    readonly property Text label: parent as Text

    anchors.fill: parent
    HoverHandler {
        id: hover
    }
    ToolTip.visible: hover.hovered && root.label !== null && root.label.truncated === true
    ToolTip.delay: 600
    ToolTip.text: root.label !== null && root.label.text !== undefined ? root.label.text : ""
}
