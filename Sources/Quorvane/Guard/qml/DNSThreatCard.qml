import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One integrity threat of the last network audit: the red octagon, its title with the
// severity badge (red whatever the severity) and its details, on a red-outlined card.
Rectangle {
    id: root
    /// The presenter's threat card.
    property var threat

    readonly property color red: SystemColors.red
    objectName: "dnsThreatCard"
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 16
    radius: 9
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: Qt.rgba(red.r, red.g, red.b, 0.4)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Item {
            implicitWidth: 16
            implicitHeight: 16
            SymbolIcon {
                anchors.centerIn: parent
                name: "exclamationmark.octagon.fill"
                size: 12
                color: root.red
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "threatTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.threat.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                HubCapsuleText {
                    objectName: "threatSeverity"
                    Layout.alignment: Qt.AlignTop
                    text: root.threat.severity.text
                    textColor: root.threat.severity.color
                    textSize: 7.5
                    weight: Font.Bold
                    fill: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.15)
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "threatDetails"
                Layout.fillWidth: true
                text: root.threat.details
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.9)
            }
        }
    }
}
