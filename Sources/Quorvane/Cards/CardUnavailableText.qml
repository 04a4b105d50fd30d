import QtQuick
import Zelvix
import Zelvix.DesignSystem

// The body a card shows without a sample: one line in the secondary colour.
Text {
    text: Texts.text.unavailable
    elide: Text.ElideRight
    font.pointSize: LiquidGlassTypography.size(11.5)
    color: SystemColors.secondaryLabel
}
