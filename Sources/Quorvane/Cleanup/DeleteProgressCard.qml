import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The deletion under way: its heading, the share of items done and the running counts.
GlassCard {
    id: root
    /// The junk scan.
    property DiskScanModel model
    readonly property int deleted: model ? model.deletedItemCount : 0
    readonly property int total: model ? model.totalItemsToDelete : 0

    objectName: "deleteProgressCard"
    cornerRadius: 12

    Item {
        implicitHeight: column.implicitHeight + 24
        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                IconBadge {
                    systemImage: "trash"
                    tint: DashboardPalette.accent
                    size: 24
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.diskScanDeleteProgressStarting
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }
            AnimatedBar {
                objectName: "deleteProgressBar"
                Layout.fillWidth: true
                value: CleanupPresenter.progressFraction(root.deleted, root.total)
                barHeight: 5
            }
            Text {
                objectName: "deleteProgressText"
                Layout.fillWidth: true
                text: CleanupPresenter.progressText(root.deleted, root.total, root.model ? root.model.freedBytesSoFar : 0,
                                                    Texts.language)
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
        }
    }
}
