import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A one-line result or progress message under a sweeper's buttons (9 points, medium weight),
// fading in when it is set; nothing while the text is empty.
Text {
    id: root
    Layout.fillWidth: true
    visible: text !== ""
    opacity: visible ? 1 : 0
    wrapMode: Text.Wrap
    font.pointSize: LiquidGlassTypography.size(9)
    font.weight: Font.Medium

    Behavior on opacity {
        NumberAnimation { duration: 250 }
    }
}
