import QtQuick
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A circular gauge of a fraction (clamped to 0…1) growing clockwise from the top, with an
// optional centred label; changes of the fraction glide unless `glidesToChanges` is off. The ring's stroke is centred on the circle that fills the square,
// so half of it lies outside the `size` square, as the gauge is specified.
Item {
    id: root
    property real value: 0
    property color accent: DashboardPalette.accent
    property var label
    property real size: 40
    /// False for periodic samples: a glide after every sample would keep the window drawing
    /// frames while nobody acts.
    property bool glidesToChanges: true
    // To the pixel of the ring's circumference: a sample that moves it less starts no
    // animation and draws nothing.
    property real shownFraction: DesignGeometry.visibleStep(value, Math.PI * size)

    readonly property real lineWidth: DesignGeometry.ringGaugeLineWidth(size)
    readonly property bool hasLabel: label !== undefined && label !== null

    implicitWidth: size
    implicitHeight: size

    Behavior on shownFraction {
        enabled: root.glidesToChanges
        NumberAnimation { duration: LiquidGlass.smoothDuration; easing: LiquidGlass.springSmooth }
    }

    Canvas {
        id: ring
        objectName: "ring"
        anchors.centerIn: parent
        width: root.size + root.lineWidth
        height: root.size + root.lineWidth

        Connections {
            target: root
            function onShownFractionChanged() { ring.requestPaint() }
            function onAccentChanged() { ring.requestPaint() }
            function onSizeChanged() { ring.requestPaint() }
        }

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const c = width / 2
            const r = root.size / 2
            ctx.lineWidth = root.lineWidth
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.08)
            ctx.beginPath()
            ctx.arc(c, c, r, 0, 2 * Math.PI, false)
            ctx.stroke()

            const f = Math.min(root.shownFraction, 1)
            if (f <= 0)
                return
            // Qt's conical gradient runs counter-clockwise from its angle; starting it at the top
            // with its stops reversed makes the colour grow clockwise from the top.
            const gradient = ctx.createConicalGradient(c, c, Math.PI / 2)
            gradient.addColorStop(0, root.accent)
            gradient.addColorStop(1, Colors.withAlpha(root.accent, 0.65))
            ctx.strokeStyle = gradient
            ctx.lineCap = "round"
            ctx.beginPath()
            ctx.arc(c, c, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * f, false)
            ctx.stroke()
        }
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
