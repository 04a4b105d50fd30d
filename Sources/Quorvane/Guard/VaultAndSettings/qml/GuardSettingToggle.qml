import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/settings"

// A switch row of the Guard settings: a title over a smaller subtitle, both wrapping, beside
// the switch. The switch shows `checked` and asks for the other value through `toggled`.
Item {
    id: root
    property string title
    property string subtitle
    property bool checked
    signal toggled(bool value)

    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight)

    GuardTextPair {
        id: texts
        width: root.width - toggle.width - 8
        anchors.verticalCenter: parent.verticalCenter
        title: root.title
        subtitle: root.subtitle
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
