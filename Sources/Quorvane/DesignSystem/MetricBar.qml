import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A thin (5 pt) fraction bar across the width offered: a faint track and a capsule of the
// tint as wide as the fraction, limited to 0…1.
Item {
    id: root
    property real fraction: 0
    property color tint: DashboardPalette.accent

    Layout.fillWidth: true
    implicitWidth: 100
    implicitHeight: 5

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    Rectangle {
        objectName: "fill"
        height: parent.height
        width: root.width * DesignGeometry.unitClamped(root.fraction)
        visible: width > 0
        radius: height / 2
        color: root.tint
    }
}
