import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The update card's white "Update" button.
PlainButton {
    id: root
    Rectangle {
        implicitWidth: label.implicitWidth + 28
        implicitHeight: label.implicitHeight + 14
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.96)
        Text {
            id: label
            anchors.centerIn: parent
            text: Texts.text.updateBannerUpdateButton
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.DemiBold
            color: Qt.rgba(0, 0, 0, 0.85)
        }
    }
}
