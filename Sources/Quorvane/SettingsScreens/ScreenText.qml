import QtQuick
import Zelvix.DesignSystem

// Text of the settings, welcome and onboarding screens: the system font at `points`
// interface points, in the primary colour unless told otherwise. It keeps its natural
// height and wraps when its width is bounded.
Text {
    property real points: 12
    font.pointSize: LiquidGlassTypography.size(points)
    color: SystemColors.primaryLabel
    wrapMode: Text.Wrap
}
