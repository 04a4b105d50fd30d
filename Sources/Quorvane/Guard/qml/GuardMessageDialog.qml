import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The Guard module's one message, over whatever sub-tab is open: the title "Zelvix Guard",
// the controller's text and one "OK" that only closes it. Fills its parent; shown while
// `visible`. The text is bound, so a newer message replaces the one shown.
Item {
    id: root
    property string message
    signal closed()

    anchors.fill: parent
    z: 100

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 360)
        height: column.implicitHeight + 32
        radius: 12
        color: Qt.rgba(0.17, 0.17, 0.18, 0.98)
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.16)

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: panel.width - 32
            spacing: 10

            Text {
                Layout.fillWidth: true
                text: Texts.text.guardTitle
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "guardMessageText"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.message
                // Messages carry titles and names read from disk.
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            PlainButton {
                objectName: "guardMessageOK"
                Layout.fillWidth: true
                Layout.topMargin: 4
                onClicked: root.closed()
                Rectangle {
                    implicitHeight: okText.implicitHeight + 12
                    radius: 7
                    color: DashboardPalette.accent
                    Text {
                        id: okText
                        anchors.centerIn: parent
                        text: Texts.text.guardMessageOk
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }
    Keys.onReturnPressed: root.closed()
    Keys.onEscapePressed: root.closed()
}
