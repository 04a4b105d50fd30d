import QtQuick
import Zelvix.DesignSystem

// A tile's action link: the title in the accent colour, clickable.
PlainButton {
    id: root
    property string title
    signal action()
    onClicked: root.action()

    Text {
        text: root.title
        font.pointSize: LiquidGlassTypography.size(12)
        font.weight: Font.DemiBold
        color: DashboardPalette.accent
    }
}
