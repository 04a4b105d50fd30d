import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A round symbol badge `size` pt across: a circle of the tint at 0.16 with a border at 0.4 and
// the symbol at 0.46 × size in the tint.
Rectangle {
    id: root
    property string systemImage
    property color tint: DashboardPalette.accent
    property real size: 26

    implicitWidth: size
    implicitHeight: size
    width: size
    height: size
    radius: size / 2
    color: Colors.withAlpha(tint, 0.16)
    border.width: 1
    border.color: Colors.withAlpha(tint, 0.4)

    SymbolIcon {
        objectName: "symbol"
        anchors.centerIn: parent
        name: root.systemImage
        size: root.size * 0.46
        color: root.tint
    }
}
