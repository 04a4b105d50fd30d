import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One top process: status dot, name, processor and memory shares, the actions that fit it
// (a spinner while it restarts, Force Quit when hung, Restart and Quit for an application),
// and a red note when it hangs or pegs the processor.
ColumnLayout {
    id: root
    /// The row's process (the list model's `entry` role).
    required property dashboardProcess entry
    /// The dashboard state the row's buttons call; may be null.
    property DashboardState viewModel
    readonly property DashboardState vm: viewModel
    readonly property topProcessRow row: ActionsPresenter.topProcessRow(entry, vm ? vm.processes.unresponsiveProcessIDs : [],
                                                              vm ? vm.processes.restartingProcessIDs : [])
    readonly property color red: SystemColors.red
    objectName: "processRow_" + entry.id
    spacing: 2

    RowLayout {
        Layout.fillWidth: true
        spacing: 8

        Rectangle {
            objectName: "statusDot"
            implicitWidth: 5
            implicitHeight: 5
            radius: 2.5
            color: root.row.dotIsRed ? root.red : Qt.rgba(1, 1, 1, 0.15)
        }
        Text {
            Layout.fillWidth: true
            text: root.entry.name
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "cpuText"
            text: root.row.cpuText
            font.pointSize: LiquidGlassTypography.size(11)
            color: root.row.cpuIsRed ? root.red : SystemColors.secondaryLabel
        }
        Text {
            objectName: "memoryText"
            text: root.row.memoryText
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
        SmallSpinner {
            objectName: "restartSpinner"
            visible: root.row.actionArea === TopProcess.Spinner
        }
        PillButton {
            objectName: "forceQuitButton"
            visible: root.row.actionArea === TopProcess.ForceQuit
            title: Texts.text.forceQuit
            tint: root.red
            onAction: if (root.vm) root.vm.processes.forceQuitApplication(root.entry)
        }
        PillButton {
            objectName: "restartButton"
            visible: root.row.actionArea === TopProcess.RestartAndQuit
            title: Texts.text.restartAppAction
            tint: DashboardPalette.accent
            onAction: if (root.vm) root.vm.processes.restartApplication(root.entry)
        }
        PillButton {
            objectName: "quitButton"
            visible: root.row.actionArea === TopProcess.RestartAndQuit
            title: Texts.text.quit
            tint: root.red
            onAction: if (root.vm) root.vm.processes.quitApplication(root.entry)
        }
    }
    Text {
        objectName: "processNote"
        visible: root.row.note !== TopProcess.NoNote
        Layout.leftMargin: 13
        text: root.row.note === TopProcess.NotResponding ? Texts.text.notResponding
              : root.row.note === TopProcess.HighCPU ? Texts.text.highCPUWarning : ""
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.85)
    }
}
