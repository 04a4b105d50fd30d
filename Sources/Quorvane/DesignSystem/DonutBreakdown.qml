import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A ring divided into coloured arcs, one per segment (`ChartSegment`: label, value, colour), with
// a legend of percentages. The ring sweeps in from the top once, when it comes on screen (smooth
// spring).
RowLayout {
    id: root
    property list<chartSegment> segments
    property real size: 96
    property real sweep: 0

    readonly property list<string> percents: DesignGeometry.percentTexts(segments)

    spacing: 14

    Behavior on sweep {
        NumberAnimation { duration: LiquidGlass.smoothDuration; easing: LiquidGlass.springSmooth }
    }
    Component.onCompleted: sweep = 1

    Canvas {
        id: ring
        objectName: "ring"
        Layout.preferredWidth: root.size
        Layout.preferredHeight: root.size
        Layout.alignment: Qt.AlignVCenter

        Connections {
            target: root
            function onSweepChanged() { ring.requestPaint() }
            function onSegmentsChanged() { ring.requestPaint() }
        }
        onWidthChanged: requestPaint()

        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (root.segments.length === 0)
                return
            const radius = 0.4 * width
            const arcs = DesignGeometry.donutArcs(root.segments, root.sweep)
            ctx.lineWidth = DesignGeometry.donutLineWidth(width)
            ctx.lineCap = "butt"
            ctx.lineJoin = "miter"
            ctx.miterLimit = 10
            for (let i = 0; i < arcs.length; ++i) {
                if (arcs[i].endDegrees <= arcs[i].startDegrees)
                    continue
                ctx.strokeStyle = root.segments[i].color
                ctx.beginPath()
                ctx.arc(width / 2, height / 2, radius, arcs[i].startDegrees * Math.PI / 180,
                        arcs[i].endDegrees * Math.PI / 180, false)
                ctx.stroke()
            }
        }
    }

    // A positioner, not a layout, holds the rows: Qt 6.4's layout engine reads a row the
    // Repeater has just destroyed when the segments change during a layout pass (a crash under
    // X11). The legend takes the width the ring leaves, as a nested layout would.
    Column {
        id: legend
        objectName: "legend"
        Layout.alignment: Qt.AlignVCenter
        Layout.fillWidth: true
        Layout.preferredWidth: legend.widestEntry
        readonly property real widestEntry: {
            let widest = 0
            for (let i = 0; i < children.length; ++i)
                widest = Math.max(widest, children[i].implicitWidth)
            return widest
        }
        spacing: 5
        // Counted, not listed: a new sample updates the entries on screen instead of
        // building them again.
        Repeater {
            model: root.segments.length
            delegate: RowLayout {
                id: legendEntry
                readonly property chartSegment modelData: root.segments[index] ?? root.segments[0] // qmllint disable unqualified
                required property int index
                // The column the Repeater places its rows in.
                width: parent ? parent.width : 0
                spacing: 6
                Rectangle {
                    width: 7
                    height: 7
                    radius: 3.5
                    color: legendEntry.modelData.color
                }
                Text {
                    text: legendEntry.modelData.label
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
                Item {
                    Layout.fillWidth: true
                    Layout.minimumWidth: 4
                }
                Text {
                    objectName: "percent" + legendEntry.index
                    text: root.percents[legendEntry.index] || ""  // qmllint disable unqualified
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }
        }
    }
}
