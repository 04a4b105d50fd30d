import QtQuick
import Zelvix.DesignSystem

// A horizontally scrolling row of step chips joined by chevrons; a chevron is lit when the
// step before it is done. `steps` holds step objects made by `DesignGeometry.flowStep(...)`.
Flickable {
    id: root
    property var steps: []

    implicitWidth: chips.implicitWidth
    implicitHeight: chips.implicitHeight
    contentWidth: chips.implicitWidth
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Row {
        id: chips
        leftPadding: 2
        rightPadding: 2
        spacing: 4
        anchors.verticalCenter: parent.verticalCenter

        Repeater {
            model: root.steps
            delegate: Row {
                id: entry
                required property var modelData
                required property int index
                spacing: 4
                anchors.verticalCenter: parent ? parent.verticalCenter : undefined

                FlowChip {
                    objectName: "chip" + entry.index
                    anchors.verticalCenter: parent.verticalCenter
                    step: entry.modelData
                }
                FlowChevron {
                    objectName: "chevron" + entry.index
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !DesignGeometry.isLastFlowStep(root.steps, entry.index)
                    active: entry.modelData.state === "done"
                }
            }
        }
    }
}
