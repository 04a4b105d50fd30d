import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The light call-to-action bar: a wrapping title that runs `action` when clicked and, only
// when `hasDismiss` is set, a close button at the trailing end that runs `dismiss`.
Rectangle {
    id: root
    property string title
    property bool hasDismiss: false
    signal dismiss()
    signal action()

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    radius: 9
    color: Qt.rgba(1, 1, 1, 0.96)

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0

        PlainButton {
            objectName: "actionButton"
            Layout.fillWidth: true
            Layout.preferredHeight: titleText.implicitHeight
            onClicked: root.action()
            Text {
                id: titleText
                text: root.title
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                topPadding: 9
                bottomPadding: 9
                leftPadding: root.hasDismiss ? 24 : 0
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.DemiBold
                color: Qt.rgba(0, 0, 0, 0.85)
            }
        }
        PlainButton {
            objectName: "dismissButton"
            visible: root.hasDismiss
            Layout.rightMargin: 4
            onClicked: root.dismiss()
            Item {
                implicitWidth: 10 + 16
                implicitHeight: 10 + 16
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 10
                    color: Qt.rgba(0, 0, 0, 0.45)
                }
            }
        }
    }
}
