pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The delete confirmation: what goes, category by category with the selected size and
// whether it moves to the Trash or is removed for good, the amount freed, and in red the
// Trash folders that are emptied for good rather than moved to the Trash.
GlassCard {
    id: root
    /// The hub's view state (`DiskScanViewState`).
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null
    readonly property deleteConfirmationCard confirmation: CleanupPresenter.deleteConfirmation(model, hub ? hub.selectionRevision : 0,
                                                                            Texts.language)

    objectName: "deleteConfirmCard"
    cornerRadius: 12

    Item {
        implicitHeight: column.implicitHeight + 24
        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            // Placed by hand rather than in a RowLayout: the card appears with the title
            // wrapped at its first width, and a layout keeps that height (and its badge
            // centred on it) after the title unwraps. The badge sits beside the first line.
            Item {
                Layout.fillWidth: true
                implicitHeight: title.height
                IconBadge {
                    id: badge
                    systemImage: "trash"
                    tint: SystemColors.red
                    size: 24
                }
                Text {
                    id: title
                    objectName: "confirmTitle"
                    x: badge.width + 8
                    width: parent.width - x
                    height: Math.max(badge.height, implicitHeight)
                    verticalAlignment: Text.AlignVCenter
                    text: Texts.text.diskScanConfirmTitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }

            // A positioner holds the lines: they change with every confirmation asked, and Qt
            // 6.4's layouts read a line the Repeater has freed (a crash under X11).
            Column {
                objectName: "confirmCategories"
                Layout.fillWidth: true
                spacing: 3
                Repeater {
                    model: root.confirmation.categories
                    delegate: RowLayout {
                        id: line
                        required property deleteConfirmationLine modelData
                        objectName: "confirmCategory"
                        width: parent ? parent.width : 0
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: line.modelData.title
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(11)
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            objectName: "confirmCategoryFate"
                            text: line.modelData.fate
                            font.pointSize: LiquidGlassTypography.size(10)
                            color: SystemColors.secondaryLabel
                        }
                        Text {
                            text: line.modelData.amount
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.Medium
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                objectName: "confirmMessage"
                text: root.confirmation.message
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "emptiedForGood"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.confirmation.emptiedForGood
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Medium
                color: SystemColors.red
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 0
                Item { Layout.fillWidth: true }
                CapsuleButton {
                    objectName: "cancelDelete"
                    title: Texts.text.diskScanCancel
                    ink: SystemColors.secondaryLabel
                    onClicked: root.model.isConfirmingDelete = false
                }
                CapsuleButton {
                    objectName: "confirmDelete"
                    title: Texts.text.diskScanConfirmDelete
                    ink: SystemColors.red
                    fill: Colors.withAlpha(SystemColors.red, 0.16)
                    stroke: Colors.withAlpha(SystemColors.red, 0.4)
                    onClicked: root.model.confirmDelete()
                }
            }
        }
    }
}
