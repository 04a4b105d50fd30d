import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The selected amount and the button that asks to delete it; the button is inert while
// nothing is selected.
RowLayout {
    id: root
    /// The hub's view state (`DiskScanViewState`).
    property DiskScanViewState hub
    readonly property DiskScanModel model: hub ? hub.model : null
    readonly property real selectedBytes: model ? model.selectedTotalBytes : 0
    readonly property bool canDelete: CleanupPresenter.canDelete(selectedBytes)

    Text {
        objectName: "selectedAmount"
        Layout.fillWidth: true
        text: Texts.format(Texts.text.diskScanSelected, [CleanupPresenter.bytes(root.selectedBytes, Texts.language)])
        elide: Text.ElideRight
        font.pointSize: LiquidGlassTypography.size(12)
        font.weight: Font.DemiBold
        color: SystemColors.secondaryLabel
    }
    CapsuleButton {
        objectName: "deleteButton"
        enabled: root.canDelete
        title: Texts.text.diskScanDeleteSelected
        ink: root.canDelete ? Qt.rgba(0, 0, 0, 0.85) : SystemColors.secondaryLabel
        fill: root.canDelete ? Qt.rgba(1, 1, 1, 0.96) : Qt.rgba(1, 1, 1, 0.12)
        onClicked: root.model.requestDelete()
    }
}
