import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// An application's icon: the one its desktop entry names, drawn from the desktop's icon theme
// (`source`, a data URL), else the generic tile every bundle shows (bundles carry macOS icon
// files this desktop does not draw).
Rectangle {
    id: root
    property real side: 24
    /// A data URL of the application's own icon; "" for the generic tile.
    property string source: ""

    implicitWidth: side
    implicitHeight: side
    radius: side * 0.24
    color: "transparent"
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        visible: root.source === ""
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.lighter(DashboardPalette.accent, 1.25) }
            GradientStop { position: 1; color: DashboardPalette.accent }
        }
    }
    Image {
        anchors.fill: parent
        visible: root.source !== ""
        source: root.source
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
    SymbolIcon {
        anchors.centerIn: parent
        visible: root.source === ""
        name: "square.grid.2x2"
        size: root.side * 0.5
        color: "white"
    }
}
