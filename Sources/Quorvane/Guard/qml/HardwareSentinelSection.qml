import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// Whether the microphone and the camera are in use now, and the log of the privacy sentinel's
// access events, newest first. The tiles follow the controller's two flags, each row its own
// event. No buttons.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller

    spacing: 10

    HubEqualRow {
        id: tiles
        Layout.fillWidth: true
        spacing: 8
        itemCount: tileRepeater.count
        Repeater {
            id: tileRepeater
            model: PrivacyHubDeviceTileRows {
                records: root.controller ? PrivacyHubPresenters.hardwareTiles(root.controller.privacy.isMicActive,
                                                                               root.controller.privacy.isCameraActive,
                                                                               root.controller.privacy.hardwareSpyReport)
                                         : []
            }
            delegate: Rectangle {
                id: tile
                required property privacyHubDeviceTile record
                required property int index
                objectName: index === 0 ? "microphoneTile" : "cameraTile"
                width: tiles.itemWidth(index) // qmllint disable unqualified
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                implicitHeight: tileColumn.implicitHeight + 20
                radius: 11
                color: DashboardPalette.cardFill
                border.width: 1
                border.color: tile.record.inUse ? Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.5)
                                              : DashboardPalette.cardStroke
                ColumnLayout {
                    id: tileColumn
                    anchors.fill: parent
                    anchors.margins: 10
                    spacing: 6
                    RowLayout {
                        Layout.fillWidth: true
                        SymbolIcon {
                            name: tile.record.icon
                            size: 12
                            color: tile.record.iconColor
                        }
                        Item { Layout.fillWidth: true }
                        Rectangle {
                            objectName: "statusDot"
                            implicitWidth: 7
                            implicitHeight: 7
                            radius: 3.5
                            color: tile.record.dotColor
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: tile.record.title
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        objectName: "tileState"
                        Layout.fillWidth: true
                        text: tile.record.stateText
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        color: tile.record.stateColor
                    }
                }
            }
        }
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        readonly property list<privacyHubEventRow> rows: root.controller ? PrivacyHubPresenters.privacyEventRows(root.controller.privacy.recentPrivacyEvents)
                                                    : []
        id: log

        Text {
            text: Texts.text.guardHardwareLogTitle
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Column {
            Layout.fillWidth: true
            spacing: log.spacing
            visible: eventRows.count > 0
            Repeater {
                id: eventRows
                model: PrivacyHubEventRows { records: log.rows }
                delegate: GuardCard {
                    id: eventRow
                    required property privacyHubEventRow record
                    objectName: "privacyEventRow"
                    width: parent ? parent.width : 0
                    radius: 9
                    padding: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        SymbolIcon {
                            name: eventRow.record.icon
                            size: 11
                            color: eventRow.record.iconColor
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "eventProcess"
                                Layout.fillWidth: true
                                text: eventRow.record.processName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                objectName: "eventDetail"
                                Layout.fillWidth: true
                                text: eventRow.record.detailText
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(9)
                                color: SystemColors.secondaryLabel
                            }
                        }
                        HubCapsuleText {
                            objectName: "eventBadge"
                            text: eventRow.record.badgeText
                            textSize: 8.5
                            weight: Font.Bold
                            horizontalPadding: 6
                            verticalPadding: 2
                            textColor: eventRow.record.isActive ? SystemColors.red : SystemColors.secondaryLabel
                            fill: eventRow.record.isActive
                                  ? Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.15)
                                  : Qt.rgba(1, 1, 1, 0.05)
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "quietCard"
            visible: log.rows.length === 0
            Layout.fillWidth: true
            implicitHeight: quiet.implicitHeight + 20
            radius: 10
            color: DashboardPalette.cardFill
            border.width: 1
            border.color: DashboardPalette.cardStroke
            RowLayout {
                id: quiet
                anchors.fill: parent
                anchors.margins: 10
                spacing: 6
                SymbolIcon {
                    name: "checkmark.shield.fill"
                    size: 11
                    color: SystemColors.green
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.guardHardwareLogEmpty
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
