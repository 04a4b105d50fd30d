import QtQuick
import Zelvix.DesignSystem

// A circular gauge of a fraction (clamped to 0…1) growing clockwise from the top, with an
// optional centred label; changes of the fraction glide unless `glidesToChanges` is off. The ring's stroke is centred on the circle that fills the square,
// so half of it lies outside the `size` square, as the gauge is specified.
Item {
    id: root
    property real value: 0
    property color accent: DashboardPalette.accent
    property string label
    property real size: 40
    /// False for periodic samples: a glide after every sample would keep the window drawing
    /// frames while nobody acts.
    property bool glidesToChanges: true
    // To the pixel of the ring's circumference: a sample that moves it less starts no
    // animation and draws nothing.
    property real shownFraction: DesignGeometry.visibleStep(value, Math.PI * size)

    readonly property real lineWidth: DesignGeometry.ringGaugeLineWidth(size)
    readonly property bool hasLabel: label !== ""

    implicitWidth: size
    implicitHeight: size

    Behavior on shownFraction {
        enabled: root.glidesToChanges
        NumberAnimation { duration: LiquidGlass.smoothDuration; easing: LiquidGlass.springSmooth }
    }

    ScrollPlace {
        id: place
        target: root
    }

    RingChart {
        id: ring
        objectName: "ring"
        anchors.centerIn: parent
        width: root.size + root.lineWidth
        height: root.size + root.lineWidth
        fraction: root.shownFraction
        // Scrolled out of the page's view, a new sample is painted once it is back in view.
        held: !place.inView
        accent: root.accent
        diameter: root.size
        lineWidth: root.lineWidth
    }

    Text {
        objectName: "label"
        anchors.centerIn: parent
        visible: root.hasLabel
        text: root.hasLabel ? root.label : ""
        font.pointSize: LiquidGlassTypography.size(0.26 * root.size)
        font.weight: Font.DemiBold
        color: SystemColors.primaryLabel
    }
}
