import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One figure of the vault's statistics bar: a symbol, a value over a label, all in the
// badge's colour, on a faint tile of it.
Rectangle {
    id: root
    property string icon
    property string value
    property string label
    property color tint
    /// The badge's widest; a long label (a category's name) is cut to fit.
    property real maximumWidth: Infinity

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 10
    radius: 8
    color: Colors.withAlpha(tint, 0.07)
    border.width: 1
    border.color: Colors.withAlpha(tint, 0.15)

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 6
        SymbolIcon {
            id: symbol
            name: root.icon
            size: 11
            color: root.tint
        }
        ColumnLayout {
            spacing: 0
            Text {
                objectName: "badgeValue"
                text: root.value
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                color: root.tint
            }
            Text {
                objectName: "badgeLabel"
                Layout.maximumWidth: Math.max(40, root.maximumWidth - 16 - symbol.width - row.spacing)
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
                FullTextToolTip {}
            }
        }
    }
}
