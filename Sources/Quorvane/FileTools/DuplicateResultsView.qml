import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The found groups: the category bar (with three kinds or more), the rule menu, the button that
// re-applies it and the search; the group cards; the last removal's result; the wasted total
// with the remove button; and a new scan. Totals and removal cover every group, shown or not.
ColumnLayout {
    id: root
    property DuplicateFinderScreenModel screen

    spacing: 10

    FileCategoryFilterBar {
        objectName: "categoryFilterBar"
        Layout.fillWidth: true
        visible: root.screen.showsCategoryBar
        rows: root.screen.categoryRows
        onChosen: category => root.screen.selectCategory(category)
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        DuplicateRuleMenu {
            rules: root.screen.copies.rules
            title: root.screen.copies.selectedRuleTitle
            onChosen: rule => root.screen.copies.chooseRule(rule)
        }
        CapsuleButton {
            objectName: "selectCopiesButton"
            title: Texts.text.duplicatesSelectCopies
            symbol: "sparkles"
            textPoints: 10
            horizontalPadding: 8
            verticalPadding: 4
            ink: DashboardPalette.accent
            fill: Colors.withAlpha(DashboardPalette.accent, 0.18)
            stroke: Colors.withAlpha(DashboardPalette.accent, 0.5)
            onClicked: root.screen.copies.selectCopies()
        }
        Item { Layout.fillWidth: true }
        // Where the keep rule's title is long (Russian, French, Spanish), the search field gives
        // up width rather than the row running past the screen's edge.
        FinderSearchField {
            Layout.fillWidth: true
            Layout.minimumWidth: 60
            Layout.maximumWidth: implicitWidth
            query: root.screen.searchQuery
            onEdited: query => root.screen.searchQuery = query
        }
    }

    ListView {
        id: list
        objectName: "groupList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(contentHeight + 4, 280)
        clip: true
        spacing: 8
        topMargin: 2
        bottomMargin: 2
        boundsBehavior: Flickable.StopAtBounds
        model: root.screen.groupRows
        ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
        delegate: DuplicateGroupRow {
            id: groupRow
            required property int index
            required property string groupId
            required symbol
            required sizeText
            required countText
            required files
            required keptFileId
            objectName: "groupRow_" + index
            width: ListView.view.width - 10
            onKeep: fileId => root.screen.copies.keepFile(groupRow.groupId, fileId)
            onReveal: id => root.screen.copies.reveal(id)
            onOpen: id => root.screen.copies.open(id)
            onPreview: id => root.screen.copies.preview(id)
        }
    }

    ResultBanner {
        objectName: "resultBanner"
        visible: root.screen.removal.resultText.length > 0
        text: root.screen.removal.resultText
        tint: SystemColors.green
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8
        Text {
            objectName: "wastedText"
            Layout.fillWidth: true
            text: root.screen.wastedText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.DemiBold
            color: SystemColors.secondaryLabel
        }
        CapsuleButton {
            objectName: "removeButton"
            title: Texts.text.duplicatesRemoveButton
            textPoints: 12
            ink: Qt.rgba(0, 0, 0, 0.85)
            fill: Qt.rgba(1, 1, 1, 0.96)
            onClicked: root.screen.removal.requestRemoval()
        }
    }

    FinderRescanButton {
        onClicked: root.screen.startScan()
    }
}
