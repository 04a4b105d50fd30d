import QtQuick
import Zelvix.DesignSystem

// A bold title after its symbol, wrapping within the width the owner gives; the symbol sits
// beside the first line.
Item {
    id: root
    property string icon
    property string title
    property real points: 12
    property real symbolSize: 10
    property color symbolColor: DashboardPalette.accent

    implicitHeight: Math.max(symbol.height, label.implicitHeight)

    SymbolIcon {
        id: symbol
        y: Math.max(0, (metrics.height - height) / 2)
        name: root.icon
        size: root.symbolSize
        color: root.symbolColor
    }
    Text {
        id: label
        x: symbol.width + 5
        width: root.width - x
        text: root.title
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(root.points)
        font.weight: Font.Bold
        color: SystemColors.primaryLabel
    }
    FontMetrics {
        id: metrics
        font: label.font
    }
}
