import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One scanned volume: its symbol (a disk image or a drive), its name and the threat badge
// ("3 zagrożeń" or "Czysty"), then one line per threat with the file's name and why.
GuardCard {
    id: root
    /// The presenter's card.
    property privacyHubUsbCard card

    readonly property color red: SystemColors.red
    objectName: "volumeCard"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: card.hasThreats ? Qt.rgba(red.r, red.g, red.b, 0.4) : DashboardPalette.cardStroke

    ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                objectName: "volumeIcon"
                name: root.card.icon
                size: 12
                color: root.card.iconColor
            }
            Text {
                objectName: "volumeName"
                Layout.fillWidth: true
                text: root.card.volumeName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            HubCapsuleText {
                objectName: "volumeBadge"
                text: root.card.badgeText
                textSize: 8.5
                weight: Font.Bold
                textColor: root.card.badgeColor
                fill: Qt.rgba(root.card.badgeColor.r, root.card.badgeColor.g, root.card.badgeColor.b,
                              root.card.hasThreats ? 0.15 : 0.1)
                horizontalPadding: 6
                verticalPadding: 2
            }
        }

        Column {
            Layout.fillWidth: true
            spacing: 6
            visible: threatLines.count > 0
            Repeater {
                id: threatLines
                model: root.card.threats
                delegate: RowLayout {
                    id: fileRow
                    required property privacyHubUsbThreat modelData
                    objectName: "threatLine"
                    // The lines stand in from the card's edge.
                    x: 8
                    width: parent ? parent.width - 8 : 0
                    spacing: 6
                    SymbolIcon {
                        name: "exclamationmark.triangle.fill"
                        size: 9
                        color: SystemColors.red
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            objectName: "threatFile"
                            Layout.fillWidth: true
                            text: fileRow.modelData.fileName
                            textFormat: Text.PlainText
                            elide: Text.ElideMiddle
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: fileRow.modelData.description
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: LiquidGlassTypography.size(8.5)
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }
        }
    }
}
