import QtQuick
import QtQuick.Controls
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A small capsule badge of the process table: an optional symbol and a short bold label,
// both in the badge's colour, on a faint fill of its own. Its tooltip is `help`, or the whole
// label when a narrower badge cut it.
Rectangle {
    id: root
    property string symbol
    property string text
    property color tint: "orange"
    property color fill: Qt.rgba(1, 0.58, 0, 0.2)
    /// The detail line's badges are a size smaller than the name line's.
    property bool small: false
    property string help
    /// Whether the pointer over the badge shows its tooltip (on inside a hovered row only).
    property alias hoverEnabled: hover.hoverEnabled

    readonly property real padding: small ? 9 : 10
    readonly property real symbolPart: symbol !== "" ? icon.implicitWidth + content.spacing : 0
    // From the label's natural width, so that a narrower badge elides its label instead.
    implicitWidth: Math.ceil(symbolPart + label.implicitWidth) + padding
    implicitHeight: content.implicitHeight + (small ? 2 : 3)
    radius: height / 2
    color: fill

    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.small ? 2.5 : 3
        SymbolIcon {
            id: icon
            visible: root.symbol !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: root.small ? 7.5 : 8
            color: root.tint
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, root.width - root.padding - root.symbolPart))
            elide: Text.ElideRight
            text: root.text
            font.pointSize: LiquidGlassTypography.size(root.small ? 8 : 8.5)
            font.weight: Font.Bold
            color: root.tint
        }
    }
    MouseArea {
        id: hover
        anchors.fill: parent
        enabled: root.help !== "" || label.truncated
        hoverEnabled: true
        ToolTip.visible: containsMouse
        ToolTip.delay: 600
        ToolTip.text: root.help !== "" ? root.help : root.text
    }
}
