import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The found files: the category bar (with two kinds or more), the age and sort bars with the
// search, the quick selections, the rows, the last move's result, the selection summary with
// select-all and the move button, and a new scan. The total and the move cover every
// selected file, shown or not.
ColumnLayout {
    id: root
    property LargeFileFinderScreenModel screen

    // The look of the quick-selection buttons; each button calls its own selection.
    component QuickSelectButton: CapsuleButton {
        symbolSize: 8
        textPoints: 9
        horizontalPadding: 6
        verticalPadding: 3
        ink: SystemColors.secondaryLabel
        fill: Qt.rgba(1, 1, 1, 0.05)
        stroke: Qt.rgba(1, 1, 1, 0.1)
    }

    spacing: 9

    FileCategoryFilterBar {
        objectName: "categoryFilterBar"
        Layout.fillWidth: true
        Layout.topMargin: 2
        Layout.bottomMargin: 2
        visible: root.screen.showsCategoryBar
        rows: root.screen.categoryRows
        onChosen: category => root.screen.selectCategory(category)
    }

    RowLayout {
        objectName: "ageFilterBar"
        Layout.fillWidth: true
        spacing: 5
        SymbolIcon { name: "clock"; size: 10; color: SystemColors.secondaryLabel }
        Row {
            spacing: 5
            Repeater {
                model: root.screen.ageFilters
                delegate: FilterPill {
                    required property largeFileAgePill modelData
                    objectName: "agePill_" + modelData.name
                    title: modelData.title
                    selected: modelData.selected
                    tint: DashboardPalette.accent
                    textPoints: 10
                    onClicked: root.screen.selectAge(modelData.age)  // qmllint disable unqualified
                }
            }
        }
        Item { Layout.fillWidth: true }
    }

    RowLayout {
        objectName: "sortBar"
        Layout.fillWidth: true
        spacing: 5
        Row {
            spacing: 5
            Repeater {
                model: root.screen.sortModes
                delegate: FilterPill {
                    required property largeFileSortPill modelData
                    objectName: "sortPill_" + modelData.name
                    title: modelData.title
                    selected: modelData.selected
                    tint: DashboardPalette.accent
                    textPoints: 10
                    onClicked: root.screen.selectSortMode(modelData.mode)  // qmllint disable unqualified
                }
            }
        }
        Item { Layout.fillWidth: true }
        FinderSearchField {
            query: root.screen.searchQuery
            onEdited: query => root.screen.searchQuery = query
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        QuickSelectButton {
            objectName: "olderThanYearButton"
            title: Texts.text.largeFilesSelectOlderThanYear
            symbol: "calendar.badge.clock"
            onClicked: root.screen.selection.selectOlderThanYear()
        }
        QuickSelectButton {
            objectName: "archivesButton"
            title: Texts.text.largeFilesSelectArchives
            symbol: "archivebox"
            onClicked: root.screen.selection.selectArchives()
        }
        Item { Layout.fillWidth: true }
    }

    ListView {
        id: list
        objectName: "fileList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight + 4, 280)
        clip: true
        spacing: 6
        topMargin: 2
        bottomMargin: 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.screen.fileRows
        ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
        delegate: LargeFileRow {
            id: fileRow
            required property int index
            required property string fileId
            required name
            required symbol
            required sizeText
            required dateText
            required displayPath
            required selected
            objectName: "fileRow_" + index
            width: ListView.view.width - 10
            onToggle: root.screen.selection.toggleSelection(fileRow.fileId)  // qmllint disable unqualified
            onReveal: root.screen.selection.reveal(fileRow.fileId)  // qmllint disable unqualified
            onOpen: root.screen.selection.open(fileRow.fileId)  // qmllint disable unqualified
            onPreview: root.screen.selection.preview(fileRow.fileId)  // qmllint disable unqualified
        }
    }

    ResultBanner {
        objectName: "resultBanner"
        visible: root.screen.trash.resultText.length > 0
        text: root.screen.trash.resultText
        tint: SystemColors.green
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8
        // Takes what the buttons leave, so long words never push the move button out of view.
        Text {
            objectName: "summaryText"
            Layout.fillWidth: true
            text: root.screen.selection.summaryText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.DemiBold
            color: SystemColors.secondaryLabel
        }
        PlainButton {
            objectName: "selectAllButton"
            visible: root.screen.selection.showsSelectAll
            onClicked: root.screen.selection.toggleSelectAll()
            Text {
                text: root.screen.selection.selectAllTitle
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.Medium
                color: DashboardPalette.accent
            }
        }
        CapsuleButton {
            objectName: "trashButton"
            title: Texts.text.largeFilesRemoveButton
            textPoints: 12
            ink: Qt.rgba(0, 0, 0, 0.85)
            fill: Qt.rgba(1, 1, 1, 0.96)
            enabled: root.screen.selection.hasSelection
            opacity: enabled ? 1 : 0.4
            onClicked: root.screen.trash.requestTrash()
        }
    }

    FinderRescanButton {
        title: Texts.text.largeFilesRescanButton
        onClicked: root.screen.startScan()
    }
}
