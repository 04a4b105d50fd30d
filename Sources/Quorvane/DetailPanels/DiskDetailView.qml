import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The disk page of the detail flyout: the start-up volume's header, its use as a ring over a
// bar of seven shares (or the scan's progress until the categories are measured), the largest
// shares with their flow, the health and temperature cards, the local snapshots (with a
// confirmed prune) and the busiest disk readers and writers. Everything drawn comes from
// `DiskDetailViewModel.content`.
Column {
    id: root
    /// The dashboard state; the page reads nothing from it.
    property DashboardState viewModel
    property int kind  // the page's DetailPanelKinds.DetailPanelKind
    property DiskDetailViewModel model: DiskDetailViewModel {}

    // Read again when the language changes, so the texts follow it.
    readonly property diskPageContent c: { Texts.language; return model.content }

    spacing: 16
    Component.onCompleted: model.appear()

    component SectionTitle: Text {
        font.pointSize: LiquidGlassTypography.size(14)
        font.weight: Font.Bold
        color: SystemColors.primaryLabel
        elide: Text.ElideRight
    }

    DetailPanelHeader {
        objectName: "diskHeader"
        width: root.width
        title: root.c.title
        subtitle: root.c.subtitle
        icon: "internaldrive"
        iconTint: DashboardPalette.accent
    }

    GlassInset {
        objectName: "diskOverview"
        visible: root.c.hasOverview
        width: root.width
        cornerRadius: 12

        Column {
            id: overview
            spacing: 12
            RowLayout {
                width: overview.width
                spacing: 14
                RingGauge {
                    objectName: "usageRing"
                    value: root.c.ringValue
                    accent: root.c.ringColor
                    label: root.c.ringLabel
                    size: 84
                    // Each sample shows at once.
                    glidesToChanges: false
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 3
                    Row {
                        spacing: 3
                        Text {
                            id: freeValue
                            objectName: "freeValue"
                            text: root.c.freeValue
                            font.family: LiquidGlassTypography.heroNumber.family
                            font.pointSize: LiquidGlassTypography.heroNumber.pointSize
                            font.weight: LiquidGlassTypography.heroNumber.weight
                            color: "white"
                        }
                        Text {
                            objectName: "freeUnit"
                            anchors.baseline: freeValue.baseline
                            text: root.c.freeUnit
                            font.pointSize: LiquidGlassTypography.size(14)
                            font.weight: Font.DemiBold
                            color: SystemColors.secondaryLabel
                        }
                    }
                    Text {
                        objectName: "availableCaption"
                        width: parent.width
                        text: root.c.availableCaption
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
            }
            StackedBarBreakdown {
                objectName: "categoryBar"
                width: overview.width
                barHeight: 10
                segments: root.c.segments
            }
        }
    }

    GlassInset {
        objectName: "scanProgress"
        visible: !root.c.hasOverview
        width: root.width
        cornerRadius: 12

        Column {
            spacing: 12
            topPadding: 2
            bottomPadding: 2
            Item {
                width: parent.width
                height: Math.max(100, scanColumn.implicitHeight)
                Column {
                    id: scanColumn
                    anchors.centerIn: parent
                    width: parent.width - 4
                    spacing: 12
                    FlowStepper {
                        objectName: "scanFlow"
                        width: scanColumn.width
                        steps: root.c.scanSteps
                        activeIndex: root.c.scanActiveIndex
                    }
                    Text {
                        objectName: "scanningLabel"
                        visible: root.c.isScanning
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: Texts.text.detailScanningLabel
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }
    }

    Column {
        objectName: "categorySection"
        visible: root.c.hasOverview
        width: root.width
        spacing: 10

        SectionTitle {
            width: parent.width
            text: Texts.text.detailLargestCategories
        }
        GlassCard {
            width: parent.width
            cornerRadius: 12
            Column {
                id: largestColumn
                padding: 10
                spacing: 8
                // Counted, not listed: a new sample updates the entries on screen instead of
                // building them again.
                Repeater {
                    objectName: "largestRows"
                    model: root.c.largest.length
                    delegate: Column {
                        id: share
                        required property int index
                        readonly property diskShareItem modelData: root.c.largest[index] ?? root.c.largest[0] // qmllint disable unqualified
                        width: parent.width - 20
                        spacing: 5
                        RowLayout {
                            width: parent.width
                            spacing: 6
                            Rectangle { width: 8; height: 8; radius: 4; color: share.modelData.color }
                            Text {
                                Layout.fillWidth: true
                                text: share.modelData.label
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(12)
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                text: share.modelData.sizeText
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                        }
                        AnimatedBar {
                            width: parent.width
                            barHeight: 5
                            value: share.modelData.value
                            max: share.modelData.maximum
                            accent: share.modelData.color
                            // Each sample shows at once.
                            glidesToChanges: false
                        }
                    }
                }
            }
        }
        HorizontalFlow {
            objectName: "categoryFlow"
            width: parent.width
            wraps: true
            steps: root.c.flowSteps
        }
    }

    Row {
        objectName: "diskCards"
        width: root.width
        spacing: 10
        readonly property real cardWidth: (width - spacing) / 2
        readonly property real cardHeight: Math.max(healthCard.implicitHeight, temperatureCard.implicitHeight)

        InsightCard {
            id: healthCard
            objectName: "healthCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: root.c.healthCard.icon
            title: root.c.healthCard.title
            value: root.c.healthCard.value
            caption: root.c.healthCard.caption
            level: root.c.healthCard.level
        }
        InsightCard {
            id: temperatureCard
            objectName: "temperatureCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: root.c.temperatureCard.icon
            title: root.c.temperatureCard.title
            value: root.c.temperatureCard.value
            caption: root.c.temperatureCard.caption
            level: root.c.temperatureCard.level
        }
    }

    DiskSnapshotsCard {
        objectName: "snapshotsCard"
        visible: root.c.snapshotCount >= 1
        width: root.width
        count: root.c.snapshotCount
        isThinning: root.c.isThinning
        confirming: root.c.confirmingThin
        onThinRequested: root.model.requestThinning()
        onThinCancelled: root.model.cancelThinning()
        onThinConfirmed: root.model.confirmThinning()
    }

    DiskActivitySection {
        objectName: "diskActivity"
        visible: root.c.ioRows.length > 0
        width: root.width
        rows: root.c.ioRows
    }
}
