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
    property privacyHubSystemExtensionRow row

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
            // The kind follows the name, or takes the next line when the name leaves it no room.
            Flow {
                Layout.fillWidth: true
                spacing: 5
                Text {
                    id: kextName
                    objectName: "kextName"
                    // The extension's own name, as its maker chose.
                    readonly property bool elidable: true
                    width: Math.min(Math.ceil(implicitWidth), parent.width)
                    text: root.row.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                Item {
                    width: Math.min(kind.implicitWidth, parent.width)
                    height: Math.max(kind.implicitHeight, kextName.height)
                    HubCapsuleText {
                        id: kind
                        objectName: "kextKind"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        text: root.row.kindLabel
                        textSize: 7.5
                        weight: Font.Medium
                        fill: Qt.rgba(1, 1, 1, 0.05)
                    }
                }
            }
            Text {
                objectName: "kextBundle"
                // The bundle identifier, as its maker chose.
                readonly property bool elidable: true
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
            Column {
                Layout.fillWidth: true
                spacing: 2
                visible: reasonLines.count > 0
                Repeater {
                    id: reasonLines
                    model: root.row.reasonLines
                    delegate: Text {
                        required property string modelData
                        objectName: "kextReason"
                        width: parent ? parent.width : 0
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(8)
                        color: SystemColors.orange
                    }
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
