import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The smart-clean list: the background-scan line while the scan goes on, the categories on a
// glass card, the last deletion's result, the delete area and the promotion card.
ColumnLayout {
    id: root
    /// The hub's view state (`DiskScanViewState`).
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null

    spacing: 0

    RowLayout {
        objectName: "backgroundScanLine"
        Layout.fillWidth: true
        Layout.bottomMargin: 8
        visible: root.model ? root.model.isScanning : false
        spacing: 6
        SmallSpinner {
            implicitWidth: 12
            implicitHeight: 12
        }
        Text {
            text: Texts.text.diskScanBackgroundScanning
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: CleanupPresenter.percentText(root.model ? root.model.scanProgress : 0)
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.DemiBold
            color: DashboardPalette.accent
        }
    }

    GlassCard {
        objectName: "categoryList"
        Layout.fillWidth: true
        cornerRadius: 12

        Item {
            implicitHeight: categories.implicitHeight + 20
            Column {
                id: categories
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 6
                Repeater {
                    model: root.hub ? root.hub.categoryRows : null
                    delegate: ExpandableCategoryRow {
                        required property string categoryId
                        objectName: "category_" + categoryId
                        width: categories.width // qmllint disable unqualified
                        hub: root.hub // qmllint disable unqualified
                    }
                }
            }
        }
    }

    ResultBanner {
        objectName: "resultBanner"
        Layout.topMargin: 4
        Layout.maximumWidth: root.width
        visible: root.model !== null && root.model.hasResultText
        text: visible ? root.model.resultText : ""
        tint: SystemColors.green
    }

    // The delete area: row, confirmation or progress.
    Loader {
        objectName: "deleteArea"
        Layout.fillWidth: true
        Layout.topMargin: 6
        readonly property int area: CleanupPresenter.deleteArea(root.model ? root.model.isDeleting : false,
                                                                    root.model ? root.model.isConfirmingDelete : false)
        sourceComponent: area === SmartCleanPresenter.DeleteArea.progress ? progressCard
                         : area === SmartCleanPresenter.DeleteArea.confirmation ? confirmCard : deleteRow
    }
    Component {
        id: deleteRow
        DeleteRow { hub: root.hub } // qmllint disable unqualified
    }
    Component {
        id: confirmCard
        DeleteConfirmCard { hub: root.hub } // qmllint disable unqualified
    }
    Component {
        id: progressCard
        DeleteProgressCard { model: root.model } // qmllint disable unqualified
    }

    PellumoPromoView {
        Layout.topMargin: 8
        slot: "diskScan"
        subtitleKey: "pellumoSubtitle"
    }
}
