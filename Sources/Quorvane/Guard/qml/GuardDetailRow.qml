import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One row of a finding's details: symbol, "label:", the value (monospaced when it can be
// copied, cut in the middle after two lines) and the copy button.
RowLayout {
    id: root
    /// One detail row of `GuardPresenters.findingCard`.
    property guardDetailRow row
    signal copy(string value)

    spacing: 6

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 12
        name: root.row.icon || "number"
        size: 8.5
        color: SystemColors.secondaryLabel
    }
    Text {
        Layout.alignment: Qt.AlignTop
        Layout.preferredWidth: 68
        text: (root.row.label || "") + ":"
        elide: Text.ElideRight
        font.pointSize: LiquidGlassTypography.size(8.5)
        font.weight: Font.DemiBold
        color: SystemColors.secondaryLabel
    }
    GuardMiddleElidedText {
        objectName: "detailValue"
        Layout.fillWidth: true
        Layout.preferredWidth: naturalWidth
        Layout.maximumWidth: naturalWidth
        fullText: root.row.value || ""
        font.family: root.row.copyable ? "monospace" : font.family
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: Qt.rgba(SystemColors.primaryLabel.r, SystemColors.primaryLabel.g, SystemColors.primaryLabel.b, 0.85)
    }
    PlainButton {
        objectName: "copyButton"
        Layout.alignment: Qt.AlignTop
        visible: root.row.showsCopy === true
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: Texts.text.guardCopyToClipboard
        onClicked: root.copy(root.row.value)
        SymbolIcon {
            name: "doc.on.doc"
            size: 8
            color: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g, SystemColors.secondaryLabel.b,
                           SystemColors.secondaryLabel.a * 0.6)
        }
    }
    Item { Layout.fillWidth: true }
}
