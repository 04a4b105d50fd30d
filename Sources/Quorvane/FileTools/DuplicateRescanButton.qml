import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// "Scan again", in the accent colour.
PlainButton {
    objectName: "rescanButton"
    Text {
        text: Texts.text.duplicatesRescanButton
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.DemiBold
        color: DashboardPalette.accent
    }
}
