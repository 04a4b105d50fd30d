import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/settings"

// A switch row of the Guard settings: a title over a smaller subtitle, both wrapping, beside
// the switch. The switch shows `checked` and asks for the other value through `toggled`.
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
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
    }
    SettingsSwitch {
        objectName: root.objectName.length > 0 ? root.objectName + "Switch" : ""
        checked: root.checked
        onToggled: value => root.toggled(value)
    }
}
