import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The icon every application bundle shows: bundles carry macOS icon files this desktop does
// not draw, so one generic tile stands for all of them.
Rectangle {
    id: root
    property real side: 24

    implicitWidth: side
    implicitHeight: side
    radius: side * 0.24
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(DashboardPalette.accent, 1.25) }
        GradientStop { position: 1; color: DashboardPalette.accent }
    }
    SymbolIcon {
        anchors.centerIn: parent
        name: "square.grid.2x2"
        size: root.side * 0.5
        color: "white"
    }
}
