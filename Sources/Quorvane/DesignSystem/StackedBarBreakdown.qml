import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A capsule bar divided into coloured segments (`ChartSegment`: label, value, colour) with a
// legend of labels. The segments grow from the leading edge to their shares once, when the bar comes on
// screen (smooth spring); later changes apply at once.
ColumnLayout {
    id: root
    property list<chartSegment> segments
    property real barHeight: 10
    property bool appeared: false
    property real growth: appeared ? 1 : 0

    Layout.fillWidth: true
    spacing: 6

    Behavior on growth {
        NumberAnimation { duration: LiquidGlass.smoothDuration; easing: LiquidGlass.springSmooth }
    }
    Component.onCompleted: appeared = true

    Canvas {
        id: bar
        objectName: "bar"
        Layout.fillWidth: true
        Layout.preferredHeight: root.barHeight
        implicitWidth: 200

        Connections {
            target: root
            function onGrowthChanged() { bar.requestPaint() }
            function onSegmentsChanged() { bar.requestPaint() }
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const r = height / 2
            ctx.beginPath()
            ctx.roundedRect(0, 0, width, height, r, r)
            ctx.fillStyle = Qt.rgba(1, 1, 1, 0.06)
            ctx.fill()
            ctx.clip()
            const widths = DesignGeometry.stackedWidths(root.segments, width, true)
            let x = 0
            for (let i = 0; i < widths.length; ++i) {
                const w = widths[i] * root.growth
                if (w > 0) {
                    ctx.fillStyle = root.segments[i].color
                    ctx.fillRect(x, 0, w, height)
                }
                x += w
            }
        }
    }

    Flow {
        objectName: "legend"
        Layout.fillWidth: true
        spacing: 10
        // Counted, not listed: a new sample updates the entries on screen instead of
        // building them again.
        Repeater {
            model: root.segments.length
            delegate: Row {
                id: legendEntry
                readonly property chartSegment modelData: root.segments[index] ?? root.segments[0] // qmllint disable unqualified
                required property int index
                spacing: 4
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 6
                    radius: 3
                    color: legendEntry.modelData.color
                }
                Text {
                    objectName: "label" + legendEntry.index
                    anchors.verticalCenter: parent.verticalCenter
                    text: legendEntry.modelData.label
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
