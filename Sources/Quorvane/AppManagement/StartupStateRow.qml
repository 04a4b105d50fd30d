import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The rows both tabs share in place of a list: "loading" (a spinner and "Scanning…"),
// "empty" (a green check mark and "No login items") and "emptySearch" (a magnifier and the
// same text).
Item {
    id: root
    property string kind: "loading"

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + (kind === "loading" ? 28 : 16)

    RowLayout {
        id: row
        x: root.kind === "loading" ? 6 : 4
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * x
        spacing: 8
        SmallSpinner { visible: root.kind === "loading" }
        SymbolIcon {
            visible: root.kind !== "loading"
            name: root.kind === "empty" ? "checkmark.circle" : "magnifyingglass"
            size: root.kind === "empty" ? 14 : 12
            color: root.kind === "empty" ? SystemColors.green : SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.kind === "loading" ? Texts.text.detailScanningLabel : Texts.text.loginItemsManagerEmpty
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(root.kind === "emptySearch" ? 11 : 11.5)
            color: SystemColors.secondaryLabel
        }
    }
}
