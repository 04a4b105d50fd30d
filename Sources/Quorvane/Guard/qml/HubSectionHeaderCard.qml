import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The header every audit section of the hub opens with: its title and subtitle, then one
// white capsule button that runs the section's audit. The button is never disabled.
Rectangle {
    id: root
    property alias title: titleText.text
    property alias subtitle: subtitleText.text
    property string buttonIcon
    property string buttonText
    signal action()

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 16
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.02)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                id: titleText
                objectName: "sectionTitle"
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                id: subtitleText
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(10)
                color: SystemColors.secondaryLabel
            }
        }
        GuardCapsuleButton {
            objectName: "sectionActionButton"
            Layout.alignment: Qt.AlignVCenter
            symbol: root.buttonIcon
            symbolSize: 9.5
            text: root.buttonText
            onClicked: root.action()
        }
    }
}
