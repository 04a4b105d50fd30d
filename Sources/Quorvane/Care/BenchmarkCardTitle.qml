import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The title line of a benchmark card: its symbol in the card's colour and the title.
RowLayout {
    property string title
    property string symbol
    property color tint
    spacing: 5

    SymbolIcon {
        name: parent.symbol
        size: 10
        color: parent.tint
    }
    Text {
        Layout.fillWidth: true
        text: parent.title
        elide: Text.ElideRight
        font.pointSize: LiquidGlassTypography.size(9.5)
        font.weight: Font.Bold
        color: SystemColors.secondaryLabel
    }
}
