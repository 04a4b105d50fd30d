import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The scan centre's radar: a track, the gradient arc of the progress and the radar symbol
// over the percentage (or a green checkmark when no scan runs). While a scan runs the arc
// turns once every 1.5 s, also for a scan started on this screen; otherwise it is the whole
// ring, starting at the top.
Item {
    id: root
    property bool isScanning: false
    /// 0.05 … 1 while scanning, 1 otherwise.
    property real arcEnd: 1
    property string percentText
    /// Degrees the scanning arc has turned.
    property real radarRotation: 0

    implicitWidth: 104
    implicitHeight: 104

    Canvas {
        id: track
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 6
            ctx.strokeStyle = DashboardPalette.cardStroke
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, 2 * Math.PI)
            ctx.stroke()
        }
    }

    Canvas {
        id: arc
        objectName: "radarArc"
        anchors.fill: parent
        rotation: root.isScanning ? root.radarRotation : -90
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const end = Math.max(0, Math.min(1, root.arcEnd)) * 2 * Math.PI
            // The colours run from the faint accent at the arc's start to the full accent at
            // its end, clockwise. A conical gradient runs counter-clockwise from its angle, so
            // the arc's start is the gradient's end (1) and the arc's end lies at 1 - fraction.
            const gradient = ctx.createConicalGradient(width / 2, height / 2, 0)
            const accent = DashboardPalette.accent
            const fraction = end / (2 * Math.PI)
            gradient.addColorStop(0, Qt.rgba(accent.r, accent.g, accent.b, 1))
            gradient.addColorStop(Math.max(0, 1 - fraction), Qt.rgba(accent.r, accent.g, accent.b, 1))
            gradient.addColorStop(1, Qt.rgba(accent.r, accent.g, accent.b, 0.1))
            ctx.lineWidth = 6
            ctx.lineCap = "round"
            ctx.strokeStyle = gradient
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, width / 2 - 3, 0, end, false)
            ctx.stroke()
        }
        Connections {
            target: root
            function onArcEndChanged() { arc.requestPaint() }
        }
    }

    NumberAnimation on radarRotation {
        from: 0
        to: 360
        duration: 1500
        loops: Animation.Infinite
        // Only while it can be seen: a scan runs and the screen is shown in a window on screen.
        running: root.isScanning && root.visible && root.Window.visibility !== Window.Hidden
    }

    ColumnLayout {
        anchors.centerIn: parent
        spacing: 2
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "radar"
            size: 24
            color: DashboardPalette.accent
        }
        Text {
            objectName: "radarPercent"
            Layout.alignment: Qt.AlignHCenter
            visible: root.isScanning
            text: root.percentText
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            visible: !root.isScanning
            name: "checkmark"
            size: 13
            color: SystemColors.green
        }
    }
}
