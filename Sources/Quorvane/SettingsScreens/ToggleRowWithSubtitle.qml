import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A title with a smaller second line beside a switch, aligned at their tops.
RowLayout {
    id: root
    property string title
    property string subtitle
    property bool checked
    signal toggled(bool value)

    Layout.fillWidth: true
    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignTop
        spacing: 1
        ScreenText {
            Layout.fillWidth: true
            text: root.title
            points: 12
            opacity: 0.9
        }
        ScreenText {
            Layout.fillWidth: true
            text: root.subtitle
            points: 10.5
            color: SystemColors.secondaryLabel
        }
    }
    SettingsSwitch {
        objectName: root.objectName.length > 0 ? root.objectName + "Switch" : ""
        Layout.alignment: Qt.AlignTop
        checked: root.checked
        onToggled: value => root.toggled(value)
    }
}
