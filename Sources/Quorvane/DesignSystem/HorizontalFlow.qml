import QtQuick
import Zelvix
import Zelvix.DesignSystem

// A horizontally scrolling row of step chips joined by chevrons; a chevron is lit when the
// step before it is done. `steps` holds steps made in C++ (`FlowStep::items`) or by
// `DesignGeometry.flowSteps.flowStep(...)`.
// With `wraps` the chips that do not fit go on to the next line instead of past the edge.
Flickable {
    id: root
    property list<flowStepItem> steps
    property bool wraps: false

    implicitWidth: chips.implicitWidth
    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Flow {
        id: chips
        // Without wrapping the line is as long as its chips and the flickable scrolls it.
        width: root.wraps ? root.width : 100000
        leftPadding: 2
        rightPadding: 2
        spacing: 4
        anchors.verticalCenter: root.wraps ? undefined : parent.verticalCenter

        Repeater {
            model: root.steps
            delegate: Row {
                id: entry
                required property flowStepItem modelData
                required property int index
                spacing: 4

                FlowChip {
                    objectName: "chip" + entry.index
                    anchors.verticalCenter: parent.verticalCenter
                    step: entry.modelData
                }
                FlowChevron {
                    objectName: "chevron" + entry.index
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !DesignGeometry.flowSteps.isLastFlowStep(root.steps, entry.index)  // qmllint disable unqualified
                    active: entry.modelData.state === FlowStepStates.Done
                }
            }
        }
    }
}
