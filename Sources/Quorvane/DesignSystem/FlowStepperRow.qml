import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "Colors.js" as Colors

// One row of the flow stepper: the round indicator with a connector below it (none on the last
// row), the title and the optional value. Created by FlowStepper only.
Item {
    id: root
    property flowStepItem step
    property bool isLast: false

    readonly property int stepState: step.state
    readonly property bool hasValue: step.hasValue
    readonly property real contentHeight: Math.max(22, texts.implicitHeight)

    implicitWidth: 22 + 10 + texts.implicitWidth
    implicitHeight: contentHeight + (isLast ? 0 : 12)

    Item {
        id: indicator
        objectName: "indicator"
        width: 22
        height: 22

        SoftShadow {
            target: disc
            visible: root.stepState === FlowStepStates.Active
            cornerRadius: 11
            blur: 6
            color: Colors.withAlpha(DashboardPalette.accent, 0.4)
        }
        Rectangle {
            id: disc
            anchors.fill: parent
            radius: 11
            color: root.stepState === FlowStepStates.Done ? Colors.withAlpha(SystemColors.green, 0.22)
                 : root.stepState === FlowStepStates.Active ? Colors.withAlpha(DashboardPalette.accent, 0.18)
                 : Qt.rgba(1, 1, 1, 0.04)
            border.width: root.stepState === FlowStepStates.Active ? 1.5 : 1
            border.color: root.stepState === FlowStepStates.Done ? Colors.withAlpha(SystemColors.green, 0.5)
                        : root.stepState === FlowStepStates.Active ? DashboardPalette.accent
                        : Qt.rgba(1, 1, 1, 0.12)
        }
        SmallSpinner {
            objectName: "spinner"
            anchors.centerIn: parent
            visible: root.stepState === FlowStepStates.Active
            color: DashboardPalette.accent
        }
        SymbolIcon {
            objectName: "checkmark"
            anchors.centerIn: parent
            visible: root.stepState === FlowStepStates.Done
            name: "checkmark"
            size: 9
            color: SystemColors.green
        }
    }

    Rectangle {
        objectName: "connector"
        visible: !root.isLast
        x: (22 - 1.5) / 2
        y: 22
        width: 1.5
        height: root.contentHeight - 22
        color: root.stepState === FlowStepStates.Done ? Colors.withAlpha(SystemColors.green, 0.5) : Qt.rgba(1, 1, 1, 0.08)
    }

    Column {
        id: texts
        x: 22 + 10
        width: root.width - x
        spacing: 1

        Text {
            width: parent.width
            text: root.step.title
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(12.5)
            font.weight: Font.DemiBold
            color: root.stepState === FlowStepStates.Pending ? Qt.rgba(1, 1, 1, 0.5) : SystemColors.primaryLabel
        }
        Text {
            visible: root.hasValue
            text: root.hasValue ? root.step.value : ""
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.Medium
            color: root.stepState === FlowStepStates.Done ? SystemColors.green : DashboardPalette.accent
            opacity: 0.85
        }
    }
}
