import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "Colors.js" as Colors

// One chip of the horizontal flow: optional symbol, title, optional value and, when done, a
// check mark, on a small glass capsule that is tinted and slightly larger while active.
// Changes of the step's state spring (standard). Created by HorizontalFlow only.
Item {
    id: root
    property flowStepItem step

    readonly property int stepState: step.state
    readonly property bool active: stepState === FlowStepStates.Active
    readonly property bool done: stepState === FlowStepStates.Done
    readonly property bool hasImage: step.hasSystemImage
    readonly property bool hasValue: step.hasValue
    readonly property color markColor: done ? SystemColors.green : DashboardPalette.accent

    implicitWidth: row.implicitWidth + 18
    implicitHeight: row.implicitHeight + 12
    scale: active ? 1.03 : 1
    Behavior on scale {
        NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
    }

    UltraThinMaterial {
        anchors.fill: parent
        radius: 8
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.active ? Colors.withAlpha(DashboardPalette.accent, 0.14) : DashboardPalette.tileFill
        border.width: root.active ? 1 : 0.5
        border.color: root.active ? Colors.withAlpha(DashboardPalette.accent, 0.6) : Qt.rgba(1, 1, 1, 0.12)
        Behavior on color {
            ColorAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        }
        Behavior on border.color {
            ColorAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        }
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Item {
            visible: root.hasImage
            width: 13
            height: 13
            anchors.verticalCenter: parent.verticalCenter
            SymbolIcon {
                anchors.centerIn: parent
                name: root.hasImage ? root.step.systemImage : ""
                size: 11
                color: root.markColor
            }
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.step.title
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.DemiBold
            color: root.stepState === FlowStepStates.Pending ? Qt.rgba(1, 1, 1, 0.45) : SystemColors.primaryLabel
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.hasValue
            text: root.hasValue ? root.step.value : ""
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.DemiBold
            color: root.markColor
            opacity: 0.9
        }
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.done
            name: "checkmark"
            size: 9
            color: SystemColors.green
        }
    }
}
