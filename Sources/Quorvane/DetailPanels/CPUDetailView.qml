import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The processor page of the detail flyout: the chip's name, the load ring and figure, the
// load history with its available / user / system legend, the rejuvenate button, the core
// matrix, five cards and the process table by processor share. What it shows is decided by
// its `CPUPageModel`, once per sample, and only the figures that changed are drawn again.
Column {
    id: root
    /// The dashboard state; may be null, then the page says "Unavailable".
    property DashboardState viewModel
    property int kind  // the page's DetailPanelKinds.DetailPanelKind
    readonly property DashboardState vm: viewModel
    // The list, not the dashboard's rows, which hold still while the page is open.
    readonly property int processCount: vm ? vm.processes.topProcesses.length : 0

    readonly property CPUPageModel presented: CPUPageModel {
        viewModel: root.vm
        loadInView: loadPlace.inView
        coresInView: coresPlace.inView
    }
    readonly property bool hasSample: presented.hasSample
    readonly property real halfWidth: (width - 10) / 2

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
        objectName: "cpuHeader"
        width: root.width
        title: root.presented.chipName
        icon: "cpu"
        iconTint: DashboardPalette.accent
    }

    Text {
        objectName: "cpuUnavailable"
        visible: !root.hasSample
        text: Texts.text.unavailable
        font.pointSize: LiquidGlassTypography.size(12.5)
        color: SystemColors.secondaryLabel
    }

    ScrollPlace {
        id: loadPlace
        target: loadSection
    }
    ScrollPlace {
        id: coresPlace
        target: coreMatrix
    }

    GlassInset {
        id: loadSection
        objectName: "cpuChartSection"
        visible: root.hasSample
        width: root.width
        cornerRadius: 12
        Column {
            id: chart
            spacing: 14
            padding: 2
            Row {
                spacing: 14
                RingGauge {
                    objectName: "cpuRing"
                    value: root.hasSample ? root.presented.load : 0
                    accent: root.hasSample ? root.presented.ringColor : DashboardPalette.accent
                    label: root.hasSample ? root.presented.ringLabel : ""
                    size: 84
                    // Each sample shows at once.
                    glidesToChanges: false
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        objectName: "cpuLoadFigure"
                        text: root.hasSample ? root.presented.loadFigure : ""
                        font.pointSize: LiquidGlassTypography.size(30)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        text: Texts.text.detailCPUUserLabel.toUpperCase()
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        font.letterSpacing: 0.6
                        color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.85)
                    }
                }
            }
            GradientAreaChart {
                objectName: "cpuChart"
                // Drawn in when the page opens; each sample after that is drawn once.
                drawsInOnChange: false
                width: chart.width - 4
                height: 72
                chartData: root.hasSample ? root.presented.chartSamples : []
                accent: DashboardPalette.accent
                animateOnAppear: true
            }
            GlassCard {
                width: chart.width - 4
                cornerRadius: 12
                Item {
                    implicitHeight: legend.implicitHeight + 20
                    // A positioner, not a layout: the entries are answered afresh with every
                    // sample, and Qt 6.4's layouts read an entry the Repeater has freed (a crash
                    // under X11). They share the row in proportion to their natural widths.
                    Row {
                        id: legend
                        x: 12
                        y: 10
                        width: parent.width - 24
                        spacing: 8
                        property list<real> naturalWidths
                        readonly property list<real> shares: DesignGeometry.rowShares(naturalWidths, width, spacing)
                        function measure() {
                            const widths = []
                            for (let i = 0; i < entries.count; ++i) {
                                const entry = entries.itemAt(i)
                                widths.push(entry ? entry.implicitWidth : 0)
                            }
                            naturalWidths = widths
                        }
                        // Counted, not listed: a new sample updates the three entries on
                        // screen instead of building them again.
                        Repeater {
                            id: entries
                            model: root.hasSample ? root.presented.legend.length : 0
                            onItemAdded: legend.measure()
                            onItemRemoved: legend.measure()
                            delegate: LegendRow {
                                required property int index
                                readonly property legendEntry modelData: root.presented.legend[index] ?? root.presented.legend[0] // qmllint disable unqualified
                                width: legend.shares[index] ?? implicitWidth  // qmllint disable unqualified
                                onImplicitWidthChanged: legend.measure()  // qmllint disable unqualified
                                isPill: true
                                color: modelData.color
                                label: modelData.label
                                value: modelData.value
                            }
                        }
                    }
                }
            }
        }
    }

    PlainButton {
        objectName: "rejuvenateProcessesButton"
        visible: root.hasSample
        width: root.width
        enabled: root.vm !== null && root.vm.processes.isRejuvenatingProcesses !== true
        onClicked: if (root.vm) root.vm.processes.rejuvenateBackgroundProcesses()
        Rectangle {
            implicitHeight: rejuvenateRow.implicitHeight + 16
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.96)
            Row {
                id: rejuvenateRow
                anchors.centerIn: parent
                spacing: 6
                readonly property bool running: root.vm !== null && root.vm.processes.isRejuvenatingProcesses === true
                SmallSpinner { visible: rejuvenateRow.running; anchors.verticalCenter: parent.verticalCenter; color: Qt.rgba(0, 0, 0, 0.85) }
                SymbolIcon {
                    visible: !rejuvenateRow.running
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bolt.badge.clock"
                    size: 11
                    color: Qt.rgba(0, 0, 0, 0.85)
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: rejuvenateRow.running ? Texts.text.memoryOptimizing : Texts.text.actionRejuvenateAll
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.DemiBold
                    color: Qt.rgba(0, 0, 0, 0.85)
                }
            }
        }
    }

    GlassCard {
        id: coreMatrix
        objectName: "coreMatrix"
        visible: root.hasSample && root.presented.cores.length > 0
        width: root.width
        cornerRadius: 12
        Item {
            implicitHeight: matrix.implicitHeight + 20
            Column {
                id: matrix
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 8
                RowLayout {
                    width: matrix.width
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.cpuCoresMatrixTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        text: root.hasSample ? root.presented.coresLabel : ""
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.Medium
                        color: SystemColors.secondaryLabel
                    }
                }
                Grid {
                    id: grid
                    columns: 4
                    spacing: 6
                    readonly property real cellWidth: (matrix.width - 3 * spacing) / 4
                    // Counted, not listed: a new sample's cells update the cells on screen
                    // instead of replacing all of them (the machine's cores stay the same).
                    Repeater {
                        model: root.hasSample ? root.presented.cores.length : 0
                        delegate: Rectangle {
                            id: core
                            required property int index
                            readonly property coreCell modelData: root.presented.cores[index] ?? root.presented.cores[0] // qmllint disable unqualified
                            objectName: "coreCell_" + modelData.name
                            width: grid.cellWidth // qmllint disable unqualified
                            height: cell.implicitHeight + 10
                            radius: 6
                            color: Qt.rgba(1, 1, 1, 0.04)
                            Column {
                                id: cell
                                x: 6
                                y: 5
                                width: parent.width - 12
                                spacing: 3
                                // The name at the start and the share at the end, placed where a row
                                // layout with a spacer would (whole pixels: the share's right edge on
                                // the rounded width, never closer to the name than the gaps), but by
                                // bindings: a share whose width changes with the sample moves it at
                                // once, where a layout would move it in the frame's polish and ask
                                // for one more frame drawn with nothing changed.
                                Item {
                                    width: cell.width
                                    implicitHeight: Math.ceil(Math.max(coreName.implicitHeight, corePercent.implicitHeight))
                                    Text {
                                        id: coreName
                                        y: Math.floor((parent.implicitHeight - Math.ceil(implicitHeight)) / 2)
                                        text: core.modelData.name
                                        font.pointSize: LiquidGlassTypography.size(9.5)
                                        font.weight: Font.Bold
                                        color: core.modelData.isPerformance ? DashboardPalette.accent : SystemColors.secondaryLabel
                                    }
                                    Text {
                                        id: corePercent
                                        x: Math.max(Math.round(parent.width) - Math.ceil(implicitWidth),
                                                    Math.ceil(coreName.implicitWidth) + 6)
                                        y: Math.floor((parent.implicitHeight - Math.ceil(implicitHeight)) / 2)
                                        text: core.modelData.percentText
                                        font.pointSize: LiquidGlassTypography.size(9.5)
                                        font.weight: Font.Medium
                                        color: SystemColors.primaryLabel
                                    }
                                }
                                Rectangle {
                                    width: cell.width
                                    height: 3.5
                                    radius: height / 2
                                    color: Qt.rgba(1, 1, 1, 0.08)
                                    Rectangle {
                                        width: Math.max(2, parent.width * Math.min(1, Math.max(0, core.modelData.fraction)))
                                        height: parent.height
                                        radius: height / 2
                                        color: core.modelData.color
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Row {
        visible: root.hasSample
        spacing: 10
        readonly property real cardHeight: Math.max(uptimeCard.implicitHeight, temperatureCard.implicitHeight)
        Card { id: uptimeCard; objectName: "uptimeCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.uptimeCard }
        Card { id: temperatureCard; objectName: "temperatureCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.temperatureCard }
    }
    Card { objectName: "topologyCard"; visible: root.hasSample; width: root.width; card: root.presented.topologyCard }
    Row {
        visible: root.hasSample
        spacing: 10
        readonly property real cardHeight: Math.max(loadCard.implicitHeight, processCard.implicitHeight)
        Card { id: loadCard; objectName: "loadAverageCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.loadAverageCard }
        Card { id: processCard; objectName: "processesThreadsCard"; width: root.halfWidth; height: parent.cardHeight; card: root.presented.processesThreadsCard }
    }

    // Built only while there are processes, so its search, category and inspector start
    // over when they come back.
    Loader {
        objectName: "cpuProcessList"
        active: root.hasSample && root.processCount > 0
        visible: active
        width: root.width
        sourceComponent: ProcessDetailList {
            viewModel: root.vm // qmllint disable unqualified
            isCPUView: true
            usageColumnLabel: Texts.text.detailUsagePercentColumn
        }
    }
}
