import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The battery page of the detail flyout: the header, then either "No battery" or the gauge
// section (charge ring, charging state and time remaining and, with health figures, the
// cycles, capacity and power rows, a divider and the charge flow) over the health and
// temperature cards. Its figures come from a `BatteryPageModel` over the dashboard state, worked
// out once per sample, each notifying only when it changed.
Column {
    id: root
    /// The dashboard state; may be null, then the page says "No battery".
    property DashboardState viewModel
    property int kind  // the page's DetailPanelKinds.DetailPanelKind

    readonly property BatteryPageModel presented: BatteryPageModel { viewModel: root.viewModel }
    readonly property bool showsHealth: presented.hasBattery && presented.hasHealth

    spacing: 16

    // A figure over its bar: the value, at least 6 pt, then its title at the trailing edge.
    component BarRow: Column {
        id: bar
        property batteryBarRow row
        spacing: 5
        RowLayout {
            width: bar.width
            spacing: 0
            Text {
                objectName: "rowValue"
                text: bar.row.valueText
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
            Text {
                objectName: "rowTitle"
                Layout.maximumWidth: bar.width * 0.6
                text: bar.row.title
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(11.5)
                color: SystemColors.secondaryLabel
            }
        }
        AnimatedBar {
            objectName: "rowBar"
            width: bar.width
            value: bar.row.ratio
            max: 1
            accent: bar.row.available ? bar.row.color : DashboardPalette.accent
            barHeight: 6
            // Each sample shows at once.
            glidesToChanges: false
        }
    }

    DetailPanelHeader {
        objectName: "batteryHeader"
        width: root.width
        title: Texts.text.cardBattery
        icon: "battery.100"
        iconTint: DashboardPalette.accent
    }

    Text {
        objectName: "noBattery"
        visible: !root.presented.hasBattery
        text: root.presented.noBatteryText
        font.pointSize: LiquidGlassTypography.size(12.5)
        color: SystemColors.secondaryLabel
    }

    GlassInset {
        objectName: "gaugeSection"
        visible: root.presented.hasBattery
        width: root.width
        cornerRadius: 12

        Column {
            id: gauge
            padding: 2
            spacing: 12

            Row {
                objectName: "chargeRow"
                spacing: 14
                RingGauge {
                    objectName: "chargeRing"
                    value: root.presented.ringValue
                    accent: root.presented.accent
                    label: root.presented.ringLabel
                    size: 84
                    // Each sample shows at once.
                    glidesToChanges: false
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 3
                    Text {
                        objectName: "chargeState"
                        text: root.presented.stateText
                        font.pointSize: LiquidGlassTypography.size(15)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                    Text {
                        objectName: "chargeDetail"
                        visible: root.presented.detailText !== ""
                        text: root.presented.detailText
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        color: SystemColors.secondaryLabel
                    }
                }
            }

            BarRow {
                objectName: "cyclesRow"
                visible: root.presented.hasHealth
                width: gauge.width - 4
                row: root.presented.cycles
            }
            BarRow {
                objectName: "capacityRow"
                visible: root.presented.hasHealth && root.presented.capacity.available
                width: gauge.width - 4
                row: root.presented.capacity
            }
            RowLayout {
                objectName: "powerRow"
                visible: root.presented.hasHealth && root.presented.power.available
                width: gauge.width - 4
                spacing: 0
                Text {
                    text: root.presented.powerTitle
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                SymbolIcon {
                    objectName: "powerArrow"
                    name: root.presented.power.available ? root.presented.power.arrow : "arrow.up.right"
                    size: 9
                    color: root.presented.power.available ? root.presented.power.arrowColor : SystemColors.green
                }
                Text {
                    objectName: "powerValue"
                    Layout.leftMargin: 4
                    text: root.presented.power.available ? root.presented.power.valueText : ""
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }
            Divider {
                visible: root.presented.hasHealth
                width: gauge.width - 4
                height: 1
                color: Qt.rgba(1, 1, 1, 0.08)
            }
            FlowStepper {
                objectName: "chargeFlow"
                visible: root.presented.hasHealth
                width: gauge.width - 4
                steps: root.presented.chargeSteps
                activeIndex: root.presented.chargeFlowIndex
            }
        }
    }

    Row {
        objectName: "batteryCards"
        visible: root.showsHealth
        width: root.width
        spacing: 10
        readonly property real cardWidth: (width - spacing) / 2
        readonly property real cardHeight: Math.max(healthCard.implicitHeight, temperatureCard.implicitHeight)

        InsightCard {
            id: healthCard
            objectName: "healthCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: root.presented.healthCard.icon
            title: root.presented.healthCard.title
            value: root.presented.healthCard.value
            caption: root.presented.healthCard.caption
            level: root.presented.healthCard.level
        }
        InsightCard {
            id: temperatureCard
            objectName: "temperatureCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: root.presented.temperatureCard.icon
            title: root.presented.temperatureCard.title
            value: root.presented.temperatureCard.value
            caption: root.presented.temperatureCard.caption
            level: root.presented.temperatureCard.level
        }
    }
}
