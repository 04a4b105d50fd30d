import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The memory page of the detail flyout: the used-memory ring, the available amount and the
// history, "Optimize RAM", the RAM pressure section, the breakdown with its Purge chips, the
// top consumers as a donut, five cards and the process table by memory. Purging calls only
// the dashboard's purge, which reports its own outcome. What the page shows is decided by
// its `MemoryPageModel`, once per sample, and only the figures that changed are drawn again.
Column {
    id: root
    /// The dashboard state; may be null, then the page says "Unavailable".
    property DashboardState viewModel
    property int kind  // the page's DetailPanelKinds.DetailPanelKind
    readonly property DashboardState vm: viewModel
    /// What the section reads while there is no state: no diagnosis (a default value is not `available`).
    property dashboardRamPressure noDiagnosis
    readonly property MemoryPageModel presented: MemoryPageModel {
        viewModel: root.vm
    }
    // The list, not the dashboard's rows, which hold still while the page is open.
    readonly property int processCount: vm ? vm.processes.topProcesses.length : 0
    readonly property bool hasSample: presented.hasSample
    readonly property bool isPurging: vm !== null && vm.actions.isPurgingManually === true
    readonly property real halfWidth: (width - 10) / 2
    readonly property color mint: Qt.rgba(0.36, 0.87, 0.72, 1)
    readonly property gpuMemoryFigures gpu: presented.gpu

    spacing: 16

    component Card: InsightCard {
        property insightCardContent card
        icon: card.icon
        title: card.title
        value: card.value
        caption: card.caption
        level: card.level
    }

    DetailPanelHeader {
        objectName: "memoryHeader"
        width: root.width
        title: Texts.text.cardMemory
        subtitle: root.presented.subtitle
        icon: "memorychip"
        iconTint: DashboardPalette.accent
    }

    Text {
        objectName: "memoryUnavailable"
        visible: !root.hasSample
        text: Texts.text.unavailable
        font.pointSize: LiquidGlassTypography.size(12.5)
        color: SystemColors.secondaryLabel
    }

    GlassInset {
        objectName: "memoryOverview"
        visible: root.hasSample
        width: root.width
        cornerRadius: 12
        Column {
            id: overview
            spacing: 12
            padding: 2
            Row {
                spacing: 14
                RingGauge {
                    objectName: "memoryRing"
                    value: root.hasSample ? root.presented.fraction : 0
                    accent: root.hasSample ? root.presented.usageColor : DashboardPalette.accent
                    label: root.hasSample ? root.presented.ringLabel : ""
                    size: 84
                    // Each sample shows at once.
                    glidesToChanges: false
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: overview.width - 84 - 14 - 4
                    spacing: 3
                    Row {
                        spacing: 3
                        Text {
                            id: availableNumber
                            objectName: "availableValue"
                            text: root.presented.availableValue || ""
                            font.pointSize: LiquidGlassTypography.size(30)
                            font.weight: Font.DemiBold
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            anchors.baseline: availableNumber.baseline
                            text: root.presented.availableUnit || ""
                            font.pointSize: LiquidGlassTypography.size(14)
                            font.weight: Font.DemiBold
                            color: SystemColors.secondaryLabel
                        }
                    }
                    Text {
                        width: parent.width
                        text: root.presented.availableCaption || ""
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        fontSizeMode: Text.HorizontalFit
                        minimumPointSize: LiquidGlassTypography.size(11) * 0.8
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
            }
            GradientAreaChart {
                objectName: "memoryChart"
                // Drawn in when the page opens; each sample after that is drawn once.
                drawsInOnChange: false
                visible: root.vm !== null && root.vm.memoryHistory.length >= 2
                width: overview.width - 4
                height: 64
                chartData: root.vm ? root.vm.memoryHistory : []
                accent: DashboardPalette.accent
                animateOnAppear: true
            }
        }
    }

    PlainButton {
        objectName: "optimizeMemoryButton"
        visible: root.hasSample
        width: root.width
        enabled: !root.isPurging
        onClicked: if (root.vm && !root.isPurging) root.vm.actions.purgeMemoryNow()
        Rectangle {
            implicitHeight: optimizeRow.implicitHeight + 16
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.96)
            Row {
                id: optimizeRow
                anchors.centerIn: parent
                spacing: 6
                SmallSpinner { visible: root.isPurging; anchors.verticalCenter: parent.verticalCenter; color: Qt.rgba(0, 0, 0, 0.85) }
                SymbolIcon {
                    visible: !root.isPurging
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkles"
                    size: 11
                    color: Qt.rgba(0, 0, 0, 0.85)
                }
                Text {
                    objectName: "optimizeLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.isPurging ? Texts.text.memoryOptimizing : Texts.text.memoryOptimizeButton
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.DemiBold
                    color: Qt.rgba(0, 0, 0, 0.85)
                }
            }
        }
    }

    RamPressureSection {
        objectName: "ramPressureSection"
        visible: root.hasSample && root.vm !== null && root.vm.ramPressureDiagnostics.available
        width: root.width
        diagnostics: root.vm ? root.vm.ramPressureDiagnostics : root.noDiagnosis
    }

    Column {
        objectName: "memoryStructure"
        visible: root.hasSample
        width: root.width
        spacing: 8
        Text {
            text: Texts.text.memoryStructureTitle
            font.pointSize: LiquidGlassTypography.size(13)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        GlassCard {
            width: root.width
            cornerRadius: 12
            Item {
                implicitHeight: structure.implicitHeight + 20
                Column {
                    id: structure
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 6
                    // Counted, not listed: a new sample updates the entries on screen instead of
                    // building them again.
                    Repeater {
                        model: root.hasSample ? root.presented.rows.length : 0
                        delegate: RowLayout {
                            id: structureRow
                            required property int index
                            readonly property memoryRowItem modelData: root.presented.rows[index] ?? root.presented.rows[0] // qmllint disable unqualified
                            width: parent.width
                            spacing: 8
                            Rectangle { implicitWidth: 7; implicitHeight: 7; radius: 3.5; color: structureRow.modelData.color }
                            // Its own width up to what the chip and the figure leave; the spacer
                            // below takes the rest.
                            Text {
                                Layout.maximumWidth: structureRow.width - 150
                                text: structureRow.modelData.title
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                color: SystemColors.primaryLabel
                            }
                            PlainButton {
                                objectName: "purgeChip"
                                visible: structureRow.modelData.showsPurge
                                enabled: !root.isPurging // qmllint disable unqualified
                                opacity: enabled ? 1 : 0.5
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: Texts.text.memoryPurgeActionHelp
                                onClicked: if (root.vm && !root.isPurging) root.vm.actions.purgeMemoryNow() // qmllint disable unqualified
                                Rectangle {
                                    implicitWidth: chipRow.implicitWidth + 12
                                    implicitHeight: chipRow.implicitHeight + 3
                                    radius: height / 2
                                    color: Qt.rgba(root.mint.r, root.mint.g, root.mint.b, 0.18) // qmllint disable unqualified
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: 3
                                        SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "arrow.triangle.2.circlepath"; size: 8; color: root.mint } // qmllint disable unqualified
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: Texts.text.memoryPurgeActionLabel
                                            font.pointSize: LiquidGlassTypography.size(8.5)
                                            font.weight: Font.Bold
                                            color: root.mint // qmllint disable unqualified
                                        }
                                    }
                                }
                            }
                            Item { Layout.fillWidth: true }
                            Text {
                                text: structureRow.modelData.bytesText
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
    }

    DonutBreakdown {
        objectName: "consumerDonut"
        visible: root.hasSample && root.presented.segments.length >= 2
        width: root.width
        segments: root.hasSample ? root.presented.segments : []
        size: 96
    }

    Row {
        visible: root.hasSample
        spacing: 10
        readonly property real cardHeight: Math.max(usageCard.implicitHeight, pressureCard.implicitHeight)
        Card { id: usageCard; objectName: "usageCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.usageCard }
        Card { id: pressureCard; objectName: "pressureCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.pressureCard }
    }

    GlassCard {
        objectName: "gpuMemoryCard"
        visible: root.hasSample && root.gpu.available
        width: root.width
        cornerRadius: 12
        Item {
            implicitHeight: gpuColumn.implicitHeight + 20
            Column {
                id: gpuColumn
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 6
                RowLayout {
                    width: gpuColumn.width
                    spacing: 6
                    IconBadge { systemImage: "display"; tint: DashboardPalette.accent; size: 24 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            Layout.fillWidth: true
                            text: Texts.text.memoryGPUUnifiedTitle
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(12)
                            font.weight: Font.DemiBold
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: Texts.text.memoryGPUSharedSubtitle
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(9.5)
                            color: SystemColors.secondaryLabel
                        }
                    }
                    Text {
                        text: root.gpu.allocatedText
                        font.pointSize: LiquidGlassTypography.size(14)
                        font.weight: Font.Bold
                        color: DashboardPalette.accent
                    }
                }
                Flow {
                    width: gpuColumn.width
                    topPadding: 2
                    spacing: 12
                    Row {
                        spacing: 4
                        Text { text: Texts.text.memoryGPUInUseLabel + ":"; font.pointSize: LiquidGlassTypography.size(10); color: SystemColors.secondaryLabel }
                        Text { text: root.gpu.inUseText; font.pointSize: LiquidGlassTypography.size(10.5); font.weight: Font.DemiBold; color: SystemColors.primaryLabel }
                    }
                    Row {
                        spacing: 4
                        Text { text: Texts.text.memoryGPUUtilizationLabel + ":"; font.pointSize: LiquidGlassTypography.size(10); color: SystemColors.secondaryLabel }
                        Text {
                            text: root.gpu.loadText
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.DemiBold
                            color: root.gpu.available ? root.gpu.loadColor : SystemColors.green
                        }
                    }
                }
            }
        }
    }

    Row {
        visible: root.hasSample
        spacing: 10
        readonly property real cardHeight: Math.max(compressionCard.implicitHeight, swapCard.implicitHeight)
        Card { id: compressionCard; objectName: "compressionCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.compressionCard }
        Card { id: swapCard; objectName: "swapCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.swapCard }
    }

    // Built only while there are processes, so its search, category and inspector start
    // over when they come back.
    Loader {
        objectName: "memoryProcessList"
        active: root.hasSample && root.processCount > 0
        visible: active
        width: root.width
        sourceComponent: ProcessDetailList {
            viewModel: root.vm // qmllint disable unqualified
            isCPUView: false
            usageColumnLabel: Texts.text.detailUsageBytesColumn
        }
    }
}
