import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The bright full-width button of the first-run screens: dark text on an almost white rounded
// face with a soft shadow below.
PlainButton {
    id: root
    property string title

    width: parent ? parent.width : implicitWidth

    Item {
        implicitWidth: label.implicitWidth + 24
        implicitHeight: label.implicitHeight + 20
        SoftShadow {
            target: face
            cornerRadius: 12
            blur: 6
            offsetY: 2
            color: Qt.rgba(0, 0, 0, 0.2)
        }
        Rectangle {
            id: face
            anchors.fill: parent
            radius: 12
            color: Qt.rgba(1, 1, 1, 0.96)
        }
        ScreenText {
            id: label
            objectName: root.objectName.length > 0 ? root.objectName + "Label" : ""
            anchors.centerIn: parent
            text: root.title
            points: 12.5
            font.weight: Font.DemiBold
            wrapMode: Text.NoWrap
            color: Qt.rgba(0, 0, 0, 0.85)
        }
    }
}
