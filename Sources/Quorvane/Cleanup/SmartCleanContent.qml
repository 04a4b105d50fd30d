import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The smart-clean tab: the progress view until the scan delivers its first category, then the
// scrolling list with the delete flow; the empty view when no scan runs and nothing was found.
Item {
    id: root
    /// The hub's view state (`DiskScanViewState`), set by the hub.
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null

    readonly property int content: CleanupPresenter.smartCleanContent(model ? model.isScanning : false,
                                                                         hub ? hub.categoryRows.count : 0)

    // Scanning view.
    ColumnLayout {
        objectName: "scanningView"
        visible: root.content === SmartCleanPresenter.Content.scanning
        anchors.centerIn: parent
        width: parent.width
        spacing: 10

        AnimatedBar {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.preferredWidth: Math.min(220, root.width)
            value: root.model ? root.model.scanProgress : 0
            barHeight: 5
        }
        Text {
            objectName: "scanPercent"
            Layout.alignment: Qt.AlignHCenter
            text: CleanupPresenter.percentText(root.model ? root.model.scanProgress : 0)
            font.pointSize: LiquidGlassTypography.size(13)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: Texts.text.diskScanScanning
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.secondaryLabel
        }
    }

    // Empty view.
    ColumnLayout {
        objectName: "emptyView"
        visible: root.content === SmartCleanPresenter.Content.empty
        anchors.centerIn: parent
        width: parent.width
        spacing: 8

        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "checkmark.circle"
            size: 24
            color: SystemColors.green
        }
        Text {
            Layout.fillWidth: true
            text: Texts.text.diskScanEmpty
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.secondaryLabel
        }
    }

    // The results, scrolling, without scroll indicators.
    Flickable {
        id: scroller
        objectName: "smartCleanResults"
        visible: root.content === SmartCleanPresenter.Content.results
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: results.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        SmartCleanResultsView {
            id: results
            width: scroller.width
            hub: root.hub
        }
    }
}
