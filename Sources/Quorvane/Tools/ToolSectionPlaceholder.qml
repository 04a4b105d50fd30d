import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// Stands in the tools list for a tool whose screen comes with another part of the system.
GlassCard {
    id: root
    property string identifier
    cornerRadius: 12
    Layout.fillWidth: true

    Item {
        implicitHeight: label.implicitHeight + 20
        Text {
            id: label
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: root.identifier
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
    }
}
