import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A size on a sweeper row, coloured by its tone (red, orange, or `normalColor`).
Rectangle {
    id: root
    property string text
    property int tone: MediaSweepers.Normal
    property color normalColor: SystemColors.secondaryLabel
    readonly property color toneColor: tone === MediaSweepers.Red ? SystemColors.red
                                                      : tone === MediaSweepers.Orange ? SystemColors.orange : normalColor

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 6
    radius: 6
    color: Colors.withAlpha(root.toneColor, 0.12)
    Text {
        id: label
        anchors.centerIn: parent
        text: root.text
        font.pointSize: LiquidGlassTypography.size(12)
        font.weight: Font.Bold
        color: root.toneColor
    }
}
