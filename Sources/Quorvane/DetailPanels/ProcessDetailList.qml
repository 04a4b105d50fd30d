import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The process table of the processor and memory pages: title, refresh and search, the five
// category pills with their counts, the rejuvenate and hung-apps banners, and one row per
// process. The list model owns the search, the category, the arrow's turn and the inspected
// process; every action hands the row's map, as the dashboard published it, back to the
// dashboard state, which checks the process before any signal.
Column {
    id: root
    /// The dashboard state; its processes, hung set and actions.
    property DashboardState viewModel
    property bool isCPUView: true
    property string usageColumnLabel
    readonly property alias model: listModel
    /// Some part of the table is inside the scroll area's view.
    readonly property bool inView: place.inView

    ScrollPlace {
        id: place
        target: root
    }

    spacing: 10

    ProcessDetailListModel {
        id: listModel
        inView: root.inView
        isCPUView: root.isCPUView
        processes: root.viewModel ? root.viewModel.processes.topProcesses : []
        unresponsiveProcessIDs: root.viewModel ? root.viewModel.processes.unresponsiveProcessIDs : []
        onSelectedFilterChanged: tableArea.fit()
        onFilterQueryChanged: tableArea.fit()
    }
    onInViewChanged: tableArea.fit()

    component Banner: Rectangle {
        id: banner
        property string symbol
        property color tint
        property string title
        property string subtitle
        property string actionTitle
        property string actionName
        signal action()
        width: parent ? parent.width : 0
        implicitHeight: bannerRow.implicitHeight + 16
        radius: 8
        color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)
        border.width: 1
        border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.25)
        RowLayout {
            id: bannerRow
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            SymbolIcon { name: banner.symbol; size: 12; color: banner.tint }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "bannerTitle"
                    Layout.fillWidth: true
                    text: banner.title
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    visible: banner.subtitle !== ""
                    text: banner.subtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
            }
            // At most half the banner, so that a long translation wraps onto a second line
            // instead of pushing the texts out.
            PlainButton {
                objectName: banner.actionName
                Layout.maximumWidth: Math.floor(banner.width / 2)
                onClicked: banner.action()
                Rectangle {
                    implicitWidth: Math.min(Math.ceil(actionLabel.implicitWidth), Math.floor(banner.width / 2) - 20) + 20
                    implicitHeight: actionLabel.implicitHeight + 8
                    radius: Math.min(height / 2, 11)
                    color: "white"
                    Text {
                        id: actionLabel
                        objectName: "bannerActionLabel"
                        anchors.centerIn: parent
                        width: parent.width - 20
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        text: banner.actionTitle
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Bold
                        color: "black"
                    }
                }
            }
        }
    }

    component FilterPill: PlainButton {
        id: pill
        /// The table whose category the pill shows and sets.
        required property ProcessDetailListModel table
        property string title
        property int filter: ProcessCategoryFilters.All
        property int count: 0
        property bool showsCount: true
        property color badgeColor: DashboardPalette.accent
        readonly property bool selected: table.selectedFilter === filter
        onClicked: table.selectedFilter = filter
        Rectangle {
            implicitWidth: pillRow.implicitWidth + 16
            implicitHeight: pillRow.implicitHeight + 7
            radius: height / 2
            color: pill.selected ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                           DashboardPalette.accent.b, 0.2) : Qt.rgba(1, 1, 1, 0.05)
            border.width: 1
            border.color: pill.selected ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                                  DashboardPalette.accent.b, 0.4) : Qt.rgba(1, 1, 1, 0.08)
            Behavior on color { ColorAnimation { duration: 240 } }
            Row {
                id: pillRow
                anchors.centerIn: parent
                spacing: 4
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: pill.title
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: pill.selected ? Font.DemiBold : Font.Medium
                    color: pill.selected ? SystemColors.primaryLabel : SystemColors.secondaryLabel
                }
                Rectangle {
                    objectName: "pillCount"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: pill.showsCount && pill.count > 0
                    implicitWidth: countText.implicitWidth + 9
                    implicitHeight: countText.implicitHeight + 2
                    radius: height / 2
                    color: Qt.rgba(pill.badgeColor.r, pill.badgeColor.g, pill.badgeColor.b,
                                   pill.selected ? 0.9 : 0.25)
                    Text {
                        id: countText
                        anchors.centerIn: parent
                        text: pill.count
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        font.weight: Font.Bold
                        color: pill.selected ? "white" : pill.badgeColor
                    }
                }
            }
        }
    }

    RowLayout {
        width: root.width
        spacing: 8
        Text {
            objectName: "tableTitle"
            Layout.fillWidth: true
            text: Texts.text.detailTopConsumingTitle
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(14)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        PlainButton {
            objectName: "refreshButton"
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: Texts.text.largeFilesRescanButton
            onClicked: {
                listModel.toggleSpin()
                if (root.viewModel)
                    root.viewModel.processes.forceRefreshProcesses()
            }
            Rectangle {
                implicitWidth: 21
                implicitHeight: 21
                radius: width / 2
                color: Qt.rgba(1, 1, 1, 0.06)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "arrow.clockwise"
                    size: 11
                    color: DashboardPalette.accent
                    rotation: listModel.isSpinning ? 360 : 0
                    Behavior on rotation { NumberAnimation { duration: 500; easing.type: Easing.InOutQuad } }
                }
            }
        }
        Rectangle {
            implicitWidth: searchRow.implicitWidth + 14
            implicitHeight: searchRow.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.1)
            Row {
                id: searchRow
                anchors.centerIn: parent
                spacing: 5
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "magnifyingglass"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
                TextInput {
                    id: search
                    objectName: "searchField"
                    anchors.verticalCenter: parent.verticalCenter
                    // Narrower while the clear button shows, so that the field keeps its width
                    // and a typed search never cuts the title beside it.
                    width: clearSearch.visible ? 95 - 10 - searchRow.spacing : 95
                    clip: true
                    text: listModel.filterQuery
                    onTextEdited: listModel.filterQuery = text
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.primaryLabel
                    selectByMouse: true
                    Text {
                        anchors.fill: parent
                        visible: search.text === ""
                        text: Texts.text.searchPlaceholder
                        elide: Text.ElideRight
                        font: search.font
                        color: SystemColors.secondaryLabel
                    }
                }
                PlainButton {
                    id: clearSearch
                    objectName: "clearSearch"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: listModel.filterQuery !== ""
                    onClicked: listModel.filterQuery = ""
                    SymbolIcon {
                        implicitWidth: 10
                        implicitHeight: 10
                        name: "xmark.circle.fill"
                        size: 10
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }
    }

    Column {
        spacing: 5
        Flow {
            width: root.width
            spacing: 6
            FilterPill {
                objectName: "filterPill_all"
                table: listModel
                title: Texts.text.processFilterAll; filter: ProcessCategoryFilters.All; showsCount: false
            }
            FilterPill {
                objectName: "filterPill_issues"
                table: listModel
                title: Texts.text.processFilterIssues; filter: ProcessCategoryFilters.Issues; count: listModel.issuesCount
                badgeColor: SystemColors.red
            }
            FilterPill {
                objectName: "filterPill_background"
                table: listModel
                title: Texts.text.processFilterBackground; filter: ProcessCategoryFilters.Background
                count: listModel.backgroundCount
            }
        }
        Flow {
            width: root.width
            spacing: 6
            FilterPill {
                objectName: "filterPill_diskIO"
                table: listModel
                title: Texts.text.processFilterDiskIO; filter: ProcessCategoryFilters.DiskIO; count: listModel.diskIOCount
                badgeColor: SystemColors.teal
            }
            FilterPill {
                objectName: "filterPill_paused"
                table: listModel
                title: Texts.text.processFilterPaused; filter: ProcessCategoryFilters.Paused; count: listModel.pausedCount
                badgeColor: SystemColors.orange
            }
        }
    }

    Banner {
        objectName: "rejuvenateBanner"
        visible: listModel.selectedFilter === ProcessCategoryFilters.Background
        symbol: "sparkles"
        tint: DashboardPalette.accent
        title: Texts.text.actionRejuvenateAll
        actionTitle: Texts.text.actionRejuvenateShort
        actionName: "rejuvenateAllButton"
        onAction: if (root.viewModel) root.viewModel.processes.rejuvenateBackgroundProcesses()
    }
    Banner {
        objectName: "hungBanner"
        visible: listModel.hungCount > 0
        symbol: "exclamationmark.triangle.fill"
        tint: SystemColors.red
        title: Texts.text.processHungDetectedTitle
        subtitle: listModel.hungCount > 0 ? listModel.hungSubtitle(Texts.language) : ""
        actionTitle: Texts.text.processActionQuitAllHung
        actionName: "quitAllHungButton"
        onAction: if (root.viewModel) root.viewModel.processes.quitAllUnresponsive()
    }

    GlassCard {
        width: root.width
        cornerRadius: 12
        Item {
            id: tableArea
            // While the table is in view it only grows: a sample with fewer or shorter rows
            // leaves room at its end instead of pulling up what lies below it, or, with the
            // page scrolled to its end, moving (and drawing again) the whole page under the
            // reader. Out of view, or with another search or category, it fits its rows again.
            property real heldHeight: 0
            readonly property real rowsHeight: table.implicitHeight + 20
            function hold() { heldHeight = root.inView ? Math.max(heldHeight, rowsHeight) : 0 }
            function fit() { heldHeight = 0; hold() }
            onRowsHeightChanged: hold()
            implicitHeight: Math.max(rowsHeight, heldHeight)
            Column {
                id: table
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 2
                RowLayout {
                    width: table.width
                    spacing: 10
                    Item { implicitWidth: 24; implicitHeight: 1; Layout.leftMargin: 8 }
                    Text {
                        text: Texts.text.detailProcessNameColumn
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        color: SystemColors.secondaryLabel
                    }
                    Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
                    Text {
                        Layout.rightMargin: 8
                        text: root.usageColumnLabel
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        color: SystemColors.secondaryLabel
                    }
                }
                Repeater {
                    model: listModel
                    delegate: ProcessDetailRow {
                        required property dashboardProcess entry
                        required name
                        required value
                        required level
                        required icon
                        required subDetailLead
                        required subDetailHead
                        required diskTrafficSymbol
                        required diskTraffic
                        required barFraction
                        required hasBar
                        required statusBadge
                        required statusBadgeName
                        required statusBadgeSymbol
                        required statusBadgeText
                        required quitText
                        required rowName
                        required canQuit
                        required isPaused
                        required isEfficiencyMode
                        required isUnresponsive
                        required showsRejuvenate
                        required showsEfficiency
                        required showsPause
                        required showsInspect
                        required showsQuit
                        required showsDetailLine
                        required showsSubDetail
                        required showsEfficiencyBadge
                        required showsGuardianBadge
                        objectName: rowName
                        width: parent ? parent.width : 0
                        barGrowsIn: listModel.barsGrowIn // qmllint disable unqualified
                        quitLook: listModel.quitLook(isUnresponsive, isHovered) // qmllint disable unqualified
                        onQuit: if (root.viewModel) root.viewModel.processes.quitApplication(entry) // qmllint disable unqualified
                        onTogglePause: if (root.viewModel) root.viewModel.processes.togglePauseProcess(entry) // qmllint disable unqualified
                        onToggleEfficiency: if (root.viewModel) root.viewModel.processes.toggleEfficiencyModeProcess(entry) // qmllint disable unqualified
                        onRejuvenate: if (root.viewModel) root.viewModel.processes.rejuvenateProcess(entry) // qmllint disable unqualified
                        onInspect: listModel.inspect(entry) // qmllint disable unqualified
                    }
                }
                Text {
                    objectName: "scanningLabel"
                    visible: listModel.isEmpty
                    width: table.width
                    topPadding: 10
                    bottomPadding: 10
                    horizontalAlignment: Text.AlignHCenter
                    text: Texts.text.detailScanningLabel
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }

    ProcessInspectorWindow {
        id: inspector
        listModel: listModel
        viewModel: root.viewModel
        anchorItem: root
    }
}
