import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One downloaded file that still carries the download-quarantine mark: its symbol, name and
// signature verdict, the application that downloaded it and where from when known, the
// auditor's reasons, and "Odblokuj", which asks to lift the mark. A suspicious file is
// outlined in orange. Everything from the file and its mark is plain text.
GuardCard {
    id: root
    /// The presenter's card.
    property privacyHubQuarantineCard card
    signal unblock()

    readonly property color orange: SystemColors.orange
    objectName: "quarantineCard"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: card.isSuspicious ? Qt.rgba(orange.r, orange.g, orange.b, 0.3) : DashboardPalette.cardStroke

    ColumnLayout {
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon {
                    objectName: "quarantineIcon"
                    anchors.centerIn: parent
                    name: root.card.icon
                    size: 12
                    color: root.card.iconColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    objectName: "quarantineFileName"
                    Layout.fillWidth: true
                    text: root.card.fileName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    HubSignatureLabel {
                        objectName: "quarantineSignature"
                        label: root.card.signature
                        textSize: 8
                        weight: Font.DemiBold
                        verticalPadding: 1.5
                        fill: Qt.rgba(1, 1, 1, 0.05)
                    }
                    Text {
                        objectName: "quarantineAgent"
                        visible: root.card.hasAgentText
                        Layout.fillWidth: true
                        text: root.card.agentText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(8)
                        color: SystemColors.secondaryLabel
                    }
                    Item {
                        visible: !root.card.hasAgentText
                        Layout.fillWidth: true
                    }
                }
            }
            GuardCapsuleButton {
                objectName: "unblockButton"
                Layout.alignment: Qt.AlignTop
                text: Texts.text.guardUnblock
                textSize: 9
                textColor: SystemColors.primaryLabel
                fill: Qt.rgba(1, 1, 1, 0.06)
                horizontalPadding: 7
                verticalPadding: 3.5
                onClicked: root.unblock()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardUnblockHelp
            }
        }

        Text {
            objectName: "quarantineOrigin"
            // The address the file was downloaded from.
            readonly property bool elidable: true
            visible: root.card.hasOriginText
            Layout.fillWidth: true
            text: root.card.originText
            textFormat: Text.PlainText
            maximumLineCount: 1
            elide: Text.ElideMiddle
            font.pointSize: LiquidGlassTypography.size(8.5)
            color: SystemColors.secondaryLabel
            FullTextToolTip {}
        }

        Column {
            visible: root.card.reasonLines.length > 0
            Layout.fillWidth: true
            spacing: 2
            Repeater {
                model: root.card.reasonLines
                delegate: Text {
                    required property string modelData
                    objectName: "quarantineReason"
                    width: parent ? parent.width : 0
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.orange
                }
            }
        }
    }
}
