import QtQuick
import Zelvix.DesignSystem

// The caption above a section: the title in upper case, 11 pt bold, tracked by 0.6 pt.
Text {
    property string title
    text: title.toUpperCase()
    leftPadding: 2
    rightPadding: 2
    font.pointSize: LiquidGlassTypography.size(11)
    font.weight: Font.Bold
    font.letterSpacing: 0.6
    color: SystemColors.secondaryLabel
}
