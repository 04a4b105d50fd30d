pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Tools"

// The hub's two selector rows: the three group buttons (each with its tab count) and the menu
// of every tool, then the buttons of the selected group's tabs.
ColumnLayout {
    id: root
    /// The hub's view state.
    property DiskScanViewState hub

    spacing: 6

    RowLayout {
        Layout.fillWidth: true
        spacing: 6

        // Rows, not layouts, hold the chips (see the tab row below).
        Row {
            id: groupRow
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            spacing: 4
            Repeater {
                id: groupChips
                model: root.hub ? root.hub.groupButtons : []
                delegate: CategoryChip {
                    required property cleanupGroupButton modelData
                    objectName: "groupButton_" + modelData.name
                    width: (groupRow.width - groupRow.spacing * (groupChips.count - 1)) / groupChips.count
                    title: modelData.label
                    symbol: modelData.icon
                    count: String(modelData.tabCount)
                    selected: modelData.selected
                    onClicked: root.hub.chooseGroup(modelData.group)
                }
            }
        }

        CleanupToolsMenu {
            hub: root.hub
        }
    }

    // A Row, not a layout, holds the chips, each an equal share of its width: the hub makes the
    // buttons anew on every choice, and Qt 6.4's layouts keep a removed item in their arrangement
    // until they are polished themselves, so the enclosing layout arranging first would read the
    // chips just freed.
    Row {
        id: tabRow
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        spacing: 4
        Repeater {
            id: tabChips
            model: root.hub ? root.hub.tabButtons : []
            delegate: CategoryChip {
                required property cleanupTabButton modelData
                objectName: "tabButton_" + modelData.name
                width: (tabRow.width - tabRow.spacing * (tabChips.count - 1)) / tabChips.count
                title: modelData.shortTitle
                symbol: modelData.icon
                selected: modelData.selected
                symbolSize: 9
                textSize: 9.5
                spacing: 3.5
                verticalPadding: 4
                minimumScale: 0.8
                selectedBorderOpacity: 0.6
                idleBorderOpacity: 0.07
                onClicked: root.hub.chooseTab(modelData.tab)
            }
        }
    }
}
