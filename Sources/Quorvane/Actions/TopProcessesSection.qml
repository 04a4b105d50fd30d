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
    property QtObject viewModel
    readonly property QtObject vm: viewModel
    readonly property var rows: {
        const list = vm ? vm.topProcesses : null
        return list ? list : []
    }

    function isSortMode(mode) {
        return vm ? String(vm.processSortMode) === mode : mode === "memory"
    }
    function setValue(name, value) {
        if (vm)
            vm[name] = value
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
                selected: root.isSortMode("memory")
                onClicked: root.setValue("processSortMode", "memory")
            }
            CapsuleToggle {
                objectName: "sortCPU"
                label: Texts.text.sortByCPU
                selected: root.isSortMode("cpu")
                onClicked: root.setValue("processSortMode", "cpu")
            }
            Item { Layout.fillWidth: true }
            CapsuleToggle {
                objectName: "limit5"
                label: Texts.text.showTop5
                selected: root.vm ? root.vm.topProcessesLimit === 5 : false
                selectedTextColor: "white"
                selectedFill: 0.16
                onClicked: root.setValue("topProcessesLimit", 5)
            }
            CapsuleToggle {
                objectName: "limit10"
                label: Texts.text.showTop10
                selected: root.vm ? root.vm.topProcessesLimit === 10 : false
                selectedTextColor: "white"
                selectedFill: 0.16
                onClicked: root.setValue("topProcessesLimit", 10)
            }
        }

        Text {
            Layout.fillWidth: true
            text: Texts.text.topProcessesHint
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.secondaryLabel
        }

        // Counted rather than handed the list: each sample brings a new list, and a list
        // model would rebuild every row on each one; a count keeps the rows and only
        // rebinds their entries. The list reaches QML once per sample, not once per row.
        Repeater {
            model: root.rows.length
            delegate: TopProcessRow {
                required property int index
                Layout.fillWidth: true
                viewModel: root.vm  // qmllint disable unqualified
                entry: root.rows[index]  // qmllint disable unqualified
            }
        }
    }
}
