import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A capsule bar filled to `value`'s share of `max` (clamped to 0…1). The fill grows from empty
// when the bar comes on screen (unless `growsIn` is off) and glides to every new share (smooth
// spring), or, without `glidesToChanges`, shows each later share at once.
Item {
    id: root
    property real value: 0
    property real max: 1
    property color accent: DashboardPalette.accent
    property real barHeight: 6
    property real animatedFraction: 0
    /// False for periodic samples: a glide after every sample would keep the window drawing
    /// frames while nobody acts; a progress the user started keeps gliding.
    property bool glidesToChanges: true
    /// False for a bar that joins a list already on screen (a new row of a sample): it shows
    /// its share at once instead of drawing frames for its entrance.
    property bool growsIn: true
    property bool grownIn: false

    // To the pixel of the bar's width: a sample that moves the fill less starts no animation.
    readonly property real targetShare: DesignGeometry.visibleStep(DesignGeometry.barShare(value, max), width)

    Layout.fillWidth: true
    implicitWidth: 120
    implicitHeight: barHeight

    Behavior on animatedFraction {
        enabled: root.glidesToChanges || (root.growsIn && !root.grownIn)
        NumberAnimation {
            duration: LiquidGlass.smoothDuration
            easing: LiquidGlass.springSmooth
            onRunningChanged: if (!running) root.grownIn = true
        }
    }
    Component.onCompleted: animatedFraction = Qt.binding(() => targetShare)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.08)
    }
    Rectangle {
        objectName: "fill"
        height: parent.height
        width: Math.max(0, root.width * root.animatedFraction)
        visible: width > 0.01
        radius: height / 2
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Colors.withAlpha(root.accent, 0.75) }
            GradientStop { position: 1; color: root.accent }
        }
    }
}
