import QtQuick
import Zelvix
import Zelvix.DesignSystem

// A vertical list of steps. Each row's state follows from its position against `activeIndex`
// alone: before it done, at it active, after it pending. `steps` holds steps made in C++
// (`FlowStep::items`) or by `DesignGeometry.flowSteps.flowStep(title, value, systemImage, state)`.
Column {
    id: root
    property list<flowStepItem> steps
    property int activeIndex: 0

    spacing: 0

    Repeater {
        model: DesignGeometry.flowSteps.flowStepperRows(root.steps, root.activeIndex)
        delegate: FlowStepperRow {
            required property flowStepItem modelData
            required property int index
            objectName: "stepRow" + index
            width: root.width  // qmllint disable unqualified
            step: modelData
            isLast: modelData.isLast
        }
    }
}
