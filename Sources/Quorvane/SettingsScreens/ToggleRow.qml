import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A text and a switch: the text (already looked up) takes the room the switch leaves.
RowLayout {
    id: root
    property string title
    property bool checked
    property alias switchItem: toggle
    signal toggled(bool value)

    Layout.fillWidth: true
    spacing: 8

    ScreenText {
        Layout.fillWidth: true
        text: root.title
        points: 12
        opacity: 0.9
    }
    SettingsSwitch {
        id: toggle
        objectName: root.objectName.length > 0 ? root.objectName + "Switch" : ""
        checked: root.checked
        onToggled: value => root.toggled(value)
    }
}
