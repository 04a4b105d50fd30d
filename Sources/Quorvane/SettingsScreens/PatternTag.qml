import QtQuick
import Zelvix.DesignSystem
import "Tint.js" as Tint

// A pattern drawn as a capsule tag behind a small shield: cyan for the built-in patterns,
// orange (and a little larger) for the user's own. Tags do not react to clicks.
Rectangle {
    id: root
    property string pattern
    property bool userPattern: false
    readonly property color tint: userPattern ? SystemColors.orange : SystemColors.cyan
    readonly property real horizontalPadding: userPattern ? 8 : 6
    readonly property real verticalPadding: userPattern ? 3 : 2.5

    implicitWidth: content.implicitWidth + 2 * horizontalPadding
    implicitHeight: content.implicitHeight + 2 * verticalPadding
    radius: height / 2
    color: Tint.faded(tint, 0.12)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 3
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.userPattern ? "person.shield.fill" : "shield.fill"
            size: 7
            color: Tint.faded(root.tint, root.userPattern ? 0.9 : 0.85)
        }
        ScreenText {
            objectName: "patternText"
            anchors.verticalCenter: parent.verticalCenter
            text: root.pattern
            points: root.userPattern ? 10.5 : 9.5
            font.weight: Font.Medium
            wrapMode: Text.NoWrap
            color: Tint.faded(root.tint, root.userPattern ? 0.9 : 0.85)
        }
    }
}
