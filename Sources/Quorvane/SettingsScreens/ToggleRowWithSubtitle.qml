import QtQuick
import Zelvix.DesignSystem

// A title with a smaller second line beside a switch, aligned at their tops. Fills its
// parent's width.
Item {
    id: root
    property string title
    property string subtitle
    property bool checked
    signal toggled(bool value)

    width: parent ? parent.width : implicitWidth
    implicitWidth: texts.implicitWidth + 8 + toggle.implicitWidth
    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight)

    Column {
        id: texts
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        spacing: 1
        ScreenText {
            width: parent.width
            text: root.title
            points: 12
            opacity: 0.9
        }
        ScreenText {
            width: parent.width
            text: root.subtitle
            points: 10.5
            color: SystemColors.secondaryLabel
        }
    }
    SettingsSwitch {
        id: toggle
        objectName: root.objectName.length > 0 ? root.objectName + "Switch" : ""
        anchors.right: parent.right
        anchors.top: parent.top
        checked: root.checked
        onToggled: value => root.toggled(value)
    }
}
