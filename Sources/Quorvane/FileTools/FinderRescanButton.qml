import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// "Scan again", in the accent colour.
PlainButton {
    id: root
    property string title: Texts.text.duplicatesRescanButton

    objectName: "rescanButton"
    Text {
        text: root.title
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.DemiBold
        color: DashboardPalette.accent
    }
}
