import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One kernel or system extension: its kind's symbol, its name with the kind, its bundle
// identifier, the auditor's reasons, and its signature verdict at the end. Suspicion colours
// the symbol and the outline (orange), the signature only its label, independently. Record
// data is plain text.
GuardCard {
    id: root
    /// The presenter's row.
    property var row

    readonly property color orange: SystemColors.orange
    objectName: "kextRow"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: row.isSuspicious ? Qt.rgba(orange.r, orange.g, orange.b, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 16
            implicitHeight: 16
            SymbolIcon {
                objectName: "kextIcon"
                anchors.centerIn: parent
                name: root.row.icon
                size: 12
                color: root.row.suspicionColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 5
                Text {
                    objectName: "kextName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.row.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                HubCapsuleText {
                    objectName: "kextKind"
                    Layout.maximumWidth: implicitWidth
                    Layout.fillWidth: true
                    text: root.row.kindLabel
                    textSize: 7.5
                    weight: Font.Medium
                    fill: Qt.rgba(1, 1, 1, 0.05)
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "kextBundle"
                Layout.fillWidth: true
                text: root.row.bundleIdentifier
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                font.pointSize: LiquidGlassTypography.size(8.5)
                font.family: "monospace"
                color: SystemColors.secondaryLabel
                FullTextToolTip {}
            }
            Repeater {
                model: root.row.reasonLines
                delegate: Text {
                    required property string modelData
                    objectName: "kextReason"
                    Layout.fillWidth: true
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(8)
                    color: root.orange
                }
            }
        }
        HubSignatureLabel {
            objectName: "kextSignature"
            Layout.alignment: Qt.AlignTop
            label: root.row.signature
            textSize: 8
            weight: Font.Bold
            fill: "transparent"
            horizontalPadding: 0
            verticalPadding: 0
        }
    }
}
