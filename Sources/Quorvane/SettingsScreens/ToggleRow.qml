import QtQuick
import Zelvix.DesignSystem

// A text and a switch, centred vertically: the text (already looked up) takes the width the
// switch leaves and wraps within it. Fills its parent's width.
Item {
    id: root
    property string title
    property bool checked
    signal toggled(bool value)

    width: parent ? parent.width : implicitWidth
    implicitWidth: label.implicitWidth + 8 + toggle.implicitWidth
    implicitHeight: Math.max(label.implicitHeight, toggle.implicitHeight)

    ScreenText {
        id: label
        anchors.left: parent.left
        anchors.right: toggle.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        points: 12
        opacity: 0.9
    }
    SettingsSwitch {
        id: toggle
        objectName: root.objectName.length > 0 ? root.objectName + "Switch" : ""
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        checked: root.checked
        onToggled: value => root.toggled(value)
    }
}
