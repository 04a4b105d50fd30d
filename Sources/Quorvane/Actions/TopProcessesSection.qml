import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The dashboard's list of the processes using the most memory or processor time, with the
// sort and length choices and each row's actions. It keeps no state: everything is read from
// and sent to the dashboard state (`viewModel`).
WideStatusCard {
    id: root
    /// The dashboard state; may be null, then the list is empty.
    property DashboardState viewModel
    readonly property DashboardState vm: viewModel

    function isSortMode(mode: int): bool {
        return vm ? vm.processes.processSortMode === mode : mode === DashboardState.ByMemory
    }
    function sortBy(mode: int) {
        if (vm)
            vm.processes.processSortMode = mode
    }
    function showTop(limit) {
        if (vm)
            vm.processes.topProcessesLimit = limit
    }

    ColumnLayout {
        width: parent.width
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            SectionHeader { title: Texts.text.topProcessesTitle }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            Layout.fillWidth: true
            CapsuleToggle {
                objectName: "sortMemory"
                label: Texts.text.sortByMemory
                selected: root.isSortMode(DashboardState.ByMemory)
                onClicked: root.sortBy(DashboardState.ByMemory)
            }
            CapsuleToggle {
                objectName: "sortCPU"
                label: Texts.text.sortByCPU
                selected: root.isSortMode(DashboardState.ByCPU)
                onClicked: root.sortBy(DashboardState.ByCPU)
            }
            Item { Layout.fillWidth: true }
            CapsuleToggle {
                objectName: "limit5"
                label: Texts.text.showTop5
                selected: root.vm ? root.vm.processes.topProcessesLimit === 5 : false
                selectedTextColor: "white"
                selectedFill: 0.16
                onClicked: root.showTop(5)
            }
            CapsuleToggle {
                objectName: "limit10"
                label: Texts.text.showTop10
                selected: root.vm ? root.vm.processes.topProcessesLimit === 10 : false
                selectedTextColor: "white"
                selectedFill: 0.16
                onClicked: root.showTop(10)
            }
        }

        Text {
            Layout.fillWidth: true
            text: Texts.text.topProcessesHint
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.secondaryLabel
        }

        // The dashboard state's row model changes a row in place when its process or figures
        // change, so a sample keeps every delegate and redraws only the rows that moved. In a
        // Column, not the layout: the rows come and go as the list's length changes.
        Column {
            id: processRows
            objectName: "processRows"
            Layout.fillWidth: true
            visible: repeater.count > 0
            spacing: 8
            Repeater {
                id: repeater
                model: root.vm ? root.vm.processes.topProcessRows : null
                delegate: TopProcessRow {
                    width: processRows.width  // qmllint disable unqualified
                    viewModel: root.vm  // qmllint disable unqualified
                }
            }
        }
    }
}
