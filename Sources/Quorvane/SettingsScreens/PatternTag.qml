import QtQuick
import Zelvix.DesignSystem
import "Tint.js" as Tint

// A pattern drawn as a capsule tag behind a small shield: cyan for the built-in patterns,
// orange (and a little larger) for the user's own. A tag given less than its natural width
// cuts its text short. Tags do not react to clicks.
Rectangle {
    id: root
    property string pattern
    property bool userPattern: false
    readonly property color tint: userPattern ? SystemColors.orange : SystemColors.cyan
    readonly property real tintOpacity: userPattern ? 0.9 : 0.85
    readonly property real horizontalPadding: userPattern ? 8 : 6
    readonly property real verticalPadding: userPattern ? 3 : 2.5

    implicitWidth: shield.width + 3 + label.implicitWidth + 2 * horizontalPadding
    implicitHeight: Math.max(shield.height, label.implicitHeight) + 2 * verticalPadding
    radius: height / 2
    color: Tint.faded(tint, 0.12)

    SymbolIcon {
        id: shield
        x: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        name: root.userPattern ? "person.shield.fill" : "shield.fill"
        size: 7
        color: Tint.faded(root.tint, root.tintOpacity)
    }
    ScreenText {
        id: label
        objectName: "patternText"
        anchors.left: shield.right
        anchors.leftMargin: 3
        anchors.right: parent.right
        anchors.rightMargin: root.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        text: root.pattern
        points: root.userPattern ? 10.5 : 9.5
        font.weight: Font.Medium
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
        color: Tint.faded(root.tint, root.tintOpacity)
    }
}
