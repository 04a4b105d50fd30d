import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The Guard findings: the header with the CSV export and "Izoluj Wszystkie" (asked once), the
// severity chips and the grouping toggle, then the finding cards, flat or by category, or
// the empty state. The threat graph of one finding takes the list's place until its back
// button. The filter, the grouping, the open card and the graph are this screen's own and
// start over each time the sub-tab is shown.
Item {
    id: root
    /// The Guard controller (`GuardRootView` passes its own).
    property GuardController controller
    /// Where copied digests go.
    property GuardClipboard clipboard: GuardClipboard {}
    /// The Guard setting that leaves `info` and `low` findings out of this screen, read when
    /// the screen is made.
    property bool ignoreLowSeverity: GuardPresenters.ignoreLowSeverity()

    /// A `GuardSeverityFilters` case.
    property int selectedSeverityFilter: GuardSeverityFilters.ALL
    property bool groupByCategory: false
    property string expandedFindingID: ""
    /// The finding whose graph shows (a copy); an empty item when none.
    property guardFindingItem inspectingFinding
    property bool showingThreatGraph: false
    property bool confirmingQuarantineAll: false

    readonly property GuardFindingsListModel list: GuardFindingsListModel {
        controller: root.controller
        severityFilter: root.selectedSeverityFilter
        groupByCategory: root.groupByCategory
        ignoreLowSeverity: root.ignoreLowSeverity
    }
    readonly property bool showsGraph: inspectingFinding.isSet && showingThreatGraph

    function chooseChip(filter: int) {
        root.selectedSeverityFilter = filter === root.selectedSeverityFilter ? GuardSeverityFilters.ALL : filter
    }
    function toggleCard(id) {
        root.expandedFindingID = root.expandedFindingID === id ? "" : id
    }
    function openGraph(finding) {
        root.inspectingFinding = finding
        root.showingThreatGraph = true
    }

    Loader {
        anchors.fill: parent
        active: root.showsGraph
        visible: active
        sourceComponent: GuardThreatGraphView {
            objectName: "threatGraph"
            finding: root.inspectingFinding // qmllint disable unqualified
            onBack: {
                root.showingThreatGraph = false // qmllint disable unqualified
            }
        }
    }

    ColumnLayout {
        objectName: "findingsMain"
        anchors.fill: parent
        visible: !root.showsGraph
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            // As tall with its buttons as without, so the list does not move when they go.
            Layout.minimumHeight: quarantineAllButton.implicitHeight
            spacing: 6
            Text {
                objectName: "findingsTitle"
                Layout.fillWidth: true
                text: root.list.headerTitle
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            GuardCapsuleButton {
                objectName: "exportCSV"
                visible: root.list.showsExport
                symbol: "arrow.down.doc.fill"
                text: "CSV"
                textSize: 9
                spacing: 3
                textColor: SystemColors.secondaryLabel
                fill: Qt.rgba(1, 1, 1, 0.05)
                borderColor: Qt.rgba(1, 1, 1, 0.1)
                borderWidth: 0.5
                horizontalPadding: 7
                verticalPadding: 3.5
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardFindingsExportCsvHelp
                onClicked: root.controller.findings.exportFindingsCSV()
            }
            GuardCapsuleButton {
                id: quarantineAllButton
                objectName: "quarantineAll"
                visible: root.list.showsQuarantineAll
                text: Texts.text.guardFindingsIsolateAll
                textSize: 10
                horizontalPadding: 9
                verticalPadding: 4
                onClicked: root.confirmingQuarantineAll = true
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            spacing: 5
            Flickable {
                Layout.fillWidth: true
                implicitHeight: chips.implicitHeight
                contentWidth: chips.implicitWidth
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                flickableDirection: Flickable.HorizontalFlick
                Row {
                    id: chips
                    spacing: 5
                    Repeater {
                        model: GuardFilterChipRows { records: root.list.chips }
                        delegate: GuardFilterChip {
                            required property guardFilterChip record
                            objectName: "chip_" + record.name
                            chip: record
                            onClicked: root.chooseChip(record.filter) // qmllint disable unqualified
                        }
                    }
                }
            }
            Rectangle {
                Layout.leftMargin: 2
                implicitWidth: 1
                implicitHeight: 14
                color: SystemColors.secondaryLabel
                opacity: 0.4
            }
            GuardCapsuleButton {
                objectName: "groupToggle"
                symbol: root.groupByCategory ? "rectangle.3.group.fill" : "rectangle.3.group"
                text: Texts.text.guardFindingsGroup
                textSize: 9
                weight: Font.Medium
                spacing: 3
                textColor: root.groupByCategory ? DashboardPalette.accent : SystemColors.secondaryLabel
                fill: root.groupByCategory ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                                     DashboardPalette.accent.b, 0.12) : Qt.rgba(1, 1, 1, 0.04)
                borderColor: root.groupByCategory ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                                            DashboardPalette.accent.b, 0.4) : Qt.rgba(1, 1, 1, 0.08)
                borderWidth: 0.5
                horizontalPadding: 7
                verticalPadding: 3.5
                onClicked: root.groupByCategory = !root.groupByCategory
            }
        }

        // Flat, only the cards in view and a little around them exist: a session of hundreds
        // of findings is shown (and filtered) without making a card for each.
        ListView {
            id: flatList
            objectName: "findingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 2
            Layout.rightMargin: 2
            visible: !root.list.isEmpty && !root.groupByCategory
            clip: true
            contentWidth: width
            spacing: 6
            cacheBuffer: 1200
            boundsBehavior: Flickable.StopAtBounds
            model: root.groupByCategory ? null : root.list.shown
            delegate: FindingCard {}
            footer: Item { height: 4 }
        }

        Flickable {
            id: scroller
            objectName: "groupedFindingsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.list.isEmpty && root.groupByCategory
            clip: true
            contentWidth: width
            contentHeight: cards.implicitHeight + 10
            boundsBehavior: Flickable.StopAtBounds

            // Positioners, not layouts: the groups come and go with every audit, dismiss and
            // grouping switch while the list is shown.
            Column {
                id: cards
                x: 2
                width: scroller.width - 4
                spacing: 6
                Repeater {
                    // Empty unless grouping; a group keeps its delegate while its category has findings.
                    model: root.list.groups
                    delegate: ColumnLayout {
                        id: group
                        required property string title
                        required property string countText
                        required property GuardFindingRows findings
                        objectName: "group_" + title
                        width: parent ? parent.width : 0
                        spacing: 5
                        RowLayout {
                            Layout.fillWidth: true
                            Layout.leftMargin: 4
                            Layout.rightMargin: 4
                            Layout.topMargin: 4
                            spacing: 6
                            Text {
                                objectName: "groupTitle"
                                text: group.title
                                font.pointSize: LiquidGlassTypography.size(9.5)
                                font.weight: Font.Bold
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                text: group.countText
                                font.pointSize: LiquidGlassTypography.size(9)
                                color: SystemColors.secondaryLabel
                                opacity: 0.6
                            }
                            Divider {
                                Layout.fillWidth: true
                                color: Qt.rgba(1, 1, 1, 0.06)
                            }
                        }
                        Column {
                            Layout.fillWidth: true
                            spacing: group.spacing
                            visible: groupFindings.count > 0
                            Repeater {
                                id: groupFindings
                                model: group.findings
                                delegate: FindingCard {}
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "findingsEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.list.isEmpty
            spacing: 12
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "checkmark.shield.fill"
                size: 40
                color: SystemColors.green
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.guardFindingsNoThreats
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "findingsEmptyText"
                Layout.fillWidth: true
                Layout.leftMargin: 30
                Layout.rightMargin: 30
                horizontalAlignment: Text.AlignHCenter
                text: root.list.emptyText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                spacing: 8
                GuardCapsuleButton {
                    objectName: "clearFilter"
                    visible: root.list.showsClearFilter
                    text: Texts.text.guardFindingsClearFilter
                    textSize: 11
                    textColor: SystemColors.secondaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.06)
                    borderColor: Qt.rgba(1, 1, 1, 0.12)
                    borderWidth: 0.5
                    horizontalPadding: 14
                    verticalPadding: 6
                    onClicked: root.selectedSeverityFilter = GuardSeverityFilters.ALL
                }
                GuardCapsuleButton {
                    objectName: "newScan"
                    text: Texts.text.guardFindingsNewScan
                    textSize: 11
                    horizontalPadding: 14
                    verticalPadding: 6
                    onClicked: root.controller.scanner.startQuickScan()
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    ConfirmationAlert {
        objectName: "quarantineAllConfirmation"
        visible: root.confirmingQuarantineAll
        title: root.list.quarantineAllQuestion
        message: Texts.text.guardFindingsIsolateAllMessage
        confirmText: Texts.text.guardFindingsIsolateAllConfirm
        cancelText: Texts.text.cancel
        onConfirmed: {
            root.confirmingQuarantineAll = false
            root.controller.findings.quarantineAllFindings()
        }
        onCancelled: root.confirmingQuarantineAll = false
    }

    component FindingCard: GuardFindingCard {
        required property guardFindingItem modelData
        objectName: "findingCard_" + modelData.id
        width: parent ? parent.width : 0
        finding: modelData
        isExpanded: root.expandedFindingID === modelData.id // qmllint disable unqualified
        onQuarantine: root.controller.findings.quarantineFinding(modelData.id) // qmllint disable unqualified
        onToggleDetails: root.toggleCard(modelData.id) // qmllint disable unqualified
        onShowGraph: root.openGraph(modelData) // qmllint disable unqualified
        onReveal: root.controller.revealPath(card.targetPath) // qmllint disable unqualified
        onLookUp: root.controller.openVirusTotal(card.sha256) // qmllint disable unqualified
        onMarkFalsePositive: root.controller.findings.markFindingAsFalsePositive(modelData.id) // qmllint disable unqualified
        onTrust: root.controller.findings.trustFinding(modelData.id) // qmllint disable unqualified
        onCopy: value => root.clipboard.copy(value)
    }
}
