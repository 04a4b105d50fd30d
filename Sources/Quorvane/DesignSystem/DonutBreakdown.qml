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

    // Drawn on a thread of the shared pool as the frame is synchronised: a canvas paints in
    // the frame's polish, which asks for one more frame drawn with nothing changed.
    DonutChart {
        id: ring
        objectName: "ring"
        Layout.preferredWidth: root.size
        Layout.preferredHeight: root.size
        Layout.alignment: Qt.AlignVCenter
        segments: root.segments
        sweep: root.sweep
        // Scrolled out of the page's view, a new sample is painted once it is back in view.
        held: !place.inView
    }

    ScrollPlace {
        id: place
        target: ring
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
            // The dot, the label and the share at the end, placed where a row layout with a
            // spacer would (whole pixels: the share's right edge on the rounded width, never
            // closer to the label than the gaps), but by bindings: a share whose width changes
            // with the sample moves it at once, where a layout would move it in the frame's
            // polish and ask for one more frame drawn with nothing changed.
            delegate: Item {
                id: legendEntry
                readonly property chartSegment modelData: root.segments[index] ?? root.segments[0] // qmllint disable unqualified
                required property int index
                readonly property real labelEnd: 13 + Math.ceil(entryLabel.implicitWidth)
                // The column the Repeater places its rows in.
                width: parent ? parent.width : 0
                implicitWidth: labelEnd + 16 + Math.ceil(entryPercent.implicitWidth)
                implicitHeight: Math.ceil(Math.max(7, entryLabel.implicitHeight, entryPercent.implicitHeight))
                Rectangle {
                    y: Math.floor((legendEntry.implicitHeight - height) / 2)
                    width: 7
                    height: 7
                    radius: 3.5
                    color: legendEntry.modelData.color
                }
                Text {
                    id: entryLabel
                    x: 13
                    y: Math.floor((legendEntry.implicitHeight - Math.ceil(implicitHeight)) / 2)
                    width: Math.ceil(implicitWidth)
                    text: legendEntry.modelData.label
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
                Text {
                    id: entryPercent
                    objectName: "percent" + legendEntry.index
                    x: Math.max(Math.round(legendEntry.width) - Math.ceil(implicitWidth), legendEntry.labelEnd + 16)
                    y: Math.floor((legendEntry.implicitHeight - Math.ceil(implicitHeight)) / 2)
                    width: Math.ceil(implicitWidth)
                    text: root.percents[legendEntry.index] || ""  // qmllint disable unqualified
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }
        }
    }
}
