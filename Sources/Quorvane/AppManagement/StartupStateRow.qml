import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The rows both tabs share in place of a list: `Loading` (a spinner and "Scanning…"),
// `Empty` (a green check mark and "No login items") and `EmptySearch` (a magnifier and the
// same text).
Item {
    id: root
    property int kind: StartupItems.Loading

    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + (kind === StartupItems.Loading ? 28 : 16)

    RowLayout {
        id: row
        x: root.kind === StartupItems.Loading ? 6 : 4
        anchors.verticalCenter: parent.verticalCenter
        width: root.width - 2 * x
        spacing: 8
        SmallSpinner { visible: root.kind === StartupItems.Loading }
        SymbolIcon {
            visible: root.kind !== StartupItems.Loading
            name: root.kind === StartupItems.Empty ? "checkmark.circle" : "magnifyingglass"
            size: root.kind === StartupItems.Empty ? 14 : 12
            color: root.kind === StartupItems.Empty ? SystemColors.green : SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.kind === StartupItems.Loading ? Texts.text.detailScanningLabel : Texts.text.loginItemsManagerEmpty
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(root.kind === StartupItems.EmptySearch ? 11 : 11.5)
            color: SystemColors.secondaryLabel
        }
    }
}
