import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A short text on a capsule, after an optional symbol: the sections' badges, chips and small
// buttons. The text is shown as plain text, so record data never turns into markup, and stays
// on one line (cut at the end when the capsule is narrowed).
Rectangle {
    id: root
    property alias text: label.text
    property string icon
    property color textColor: SystemColors.secondaryLabel
    property real textSize: 8
    property int weight: Font.Normal
    property bool monospaced: false
    property real horizontalPadding: 4
    property real verticalPadding: 1
    property color fill: Qt.rgba(1, 1, 1, 0.04)
    property color outline: "transparent"
    property real outlineWidth: 0

    readonly property real iconWidth: icon.length > 0 ? symbol.width + 2 : 0
    implicitWidth: Math.ceil(label.implicitWidth) + iconWidth + 2 * horizontalPadding
    implicitHeight: label.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: fill
    border.width: outlineWidth
    border.color: outline

    Row {
        anchors.centerIn: parent
        spacing: 2
        SymbolIcon {
            id: symbol
            anchors.verticalCenter: parent.verticalCenter
            visible: root.icon.length > 0
            name: root.icon.length > 0 ? root.icon : "checkmark"
            size: root.textSize
            color: root.textColor
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.ceil(implicitWidth), root.width - 2 * root.horizontalPadding - root.iconWidth)
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(root.textSize)
            font.weight: root.weight
            font.family: root.monospaced ? "monospace" : Qt.application.font.family // qmllint disable type
            color: root.textColor
        }
    }
}
