pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One space-hog zone: badge, title, description and size; its largest items (every item while
// its action waits for confirmation, with the question above them); and its action pills.
GlassCard {
    id: root
    /// The zone as the inspector publishes it.
    property spaceHogZoneRow zone
    /// The hub's view state.
    property DiskScanViewState hub
    readonly property bool confirming: hub !== null && hub.actions.confirmingCleanZoneID === zone.id
    readonly property int shownItems: CleanupPresenter.shownItemCount(zone.items.length, confirming)

    cornerRadius: 12

    Item {
        implicitHeight: column.implicitHeight + 20
        ColumnLayout {
            id: column
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                IconBadge {
                    systemImage: root.zone.icon
                    tint: root.zone.color
                    size: 26
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text[root.zone.titleKey] || ""
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text[root.zone.descKey] || ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                }
                Text {
                    objectName: "zoneTotal"
                    text: CleanupPresenter.bytes(root.zone.totalBytes, Texts.language)
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.Bold
                    color: DashboardPalette.accent
                }
            }

            Text {
                objectName: "zoneConfirmQuestion"
                Layout.fillWidth: true
                visible: root.confirming
                text: Texts.text.spaceHogsZoneCleanConfirm
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.DemiBold
                color: SystemColors.red
            }

            Rectangle {
                objectName: "zoneItems"
                Layout.fillWidth: true
                visible: root.shownItems > 0
                implicitHeight: items.implicitHeight + 12
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.03)
                Column {
                    id: items
                    x: 6
                    y: 6
                    width: parent.width - 12
                    spacing: 3
                    Repeater {
                        model: CleanupPresenter.shownItems(root.zone, root.confirming)
                        delegate: RowLayout {
                            id: zoneItem
                            required property cleanupItemRow modelData
                            objectName: "zoneItem"
                            width: items.width
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: zoneItem.modelData.label
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                horizontalAlignment: Text.AlignLeft
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                text: CleanupPresenter.bytes(zoneItem.modelData.sizeBytes, Texts.language)
                                font.pointSize: LiquidGlassTypography.size(10)
                                font.weight: Font.Medium
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                Row {
                    spacing: 8
                    Repeater {
                        model: CleanupPresenter.zoneButtons(root.zone, root.confirming)
                        delegate: ZonePill {
                            required property zoneButtonSpec modelData
                            objectName: "zoneButton_" + modelData.name
                            title: Texts.text[modelData.titleKey] || ""
                            pillStyle: modelData.style
                            onClicked: root.hub.actions.zoneAction(root.zone.id, modelData.button)
                        }
                    }
                }
            }
        }
    }
}
