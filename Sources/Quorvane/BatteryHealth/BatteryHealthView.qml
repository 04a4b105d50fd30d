import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The battery's charge, health, cycles, temperature, voltage and power adapter, with the Low
// Power Mode switch; on a machine without a battery, a message instead. Refreshes every 5
// seconds while shown.
Rectangle {
    id: root
    /// The screen's state; a new one (and a fresh read) with every screen.
    property BatteryHealthScreenModel model: BatteryHealthScreenModel {}

    readonly property color batteryColor: model.batteryColor
    readonly property color healthColor: model.healthColor
    // The platform's window background colour.
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)

    Layout.fillWidth: true
    implicitWidth: 460
    implicitHeight: content.implicitHeight + 28
    radius: 12
    color: Colors.withAlpha(windowBackground, 0.95)

    Binding {
        target: root.model
        property: "active"
        value: root.visible
    }

    ColumnLayout {
        id: content
        x: 14
        y: 14
        width: root.width - 28
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            SymbolIcon {
                objectName: "batteryHeaderSymbol"
                name: root.model.headerSymbol
                size: 20
                color: root.batteryColor
            }
            ColumnLayout {
                spacing: 2
                Text {
                    text: Texts.text.batteryHealthScreenTitle
                    font.pointSize: LiquidGlassTypography.size(14)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "batteryPowerSource"
                    text: root.model.powerSourceText
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "batteryCharge"
                text: root.model.chargeText
                font.pointSize: LiquidGlassTypography.size(16)
                font.weight: Font.Black
                color: root.batteryColor
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15 * 0.6)
        }

        ColumnLayout {
            objectName: "batteryDetails"
            visible: root.model.hasBattery
            Layout.fillWidth: true
            spacing: 14

            // Health card.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: healthRow.implicitHeight + 24
                radius: 10
                color: Colors.withAlpha(SystemColors.primaryLabel, 0.03)
                RowLayout {
                    id: healthRow
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 16
                    Item {
                        implicitWidth: 58
                        implicitHeight: 58
                        Canvas {
                            id: gauge
                            anchors.fill: parent
                            property real fraction: Math.max(0, Math.min(1, root.model.healthPercentage / 100))
                            property color tint: root.healthColor
                            onFractionChanged: requestPaint()
                            onTintChanged: requestPaint()
                            onPaint: {
                                const ctx = getContext("2d")
                                ctx.reset()
                                const r = width / 2 - 3
                                ctx.lineWidth = 6
                                ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.08)
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI, false)
                                ctx.stroke()
                                if (fraction <= 0)
                                    return
                                ctx.lineCap = "round"
                                ctx.strokeStyle = tint
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, r, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * fraction, false)
                                ctx.stroke()
                            }
                        }
                        Text {
                            objectName: "batteryHealthPercent"
                            anchors.centerIn: parent
                            text: root.model.healthText
                            font.pointSize: LiquidGlassTypography.size(13)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            Layout.fillWidth: true
                            text: Texts.text.batteryHealthCellHealth
                            font.pointSize: LiquidGlassTypography.size(12)
                            font.weight: Font.Medium
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            objectName: "batteryCondition"
                            Layout.fillWidth: true
                            text: root.model.conditionText
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: root.healthColor
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.model.capacityText
                            font.pointSize: LiquidGlassTypography.size(10)
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            // Statistics grid.
            GridLayout {
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 8
                columnSpacing: 8
                BatteryStatTile {
                    icon: "arrow.triangle.2.circlepath"; accent: SystemColors.blue
                    title: Texts.text.batteryHealthCycles; value: root.model.cyclesText
                }
                BatteryStatTile {
                    icon: "thermometer.medium"; accent: SystemColors.orange
                    title: Texts.text.batteryHealthTemperature; value: root.model.temperatureText
                }
                BatteryStatTile {
                    icon: "bolt.fill"; accent: SystemColors.yellow
                    title: Texts.text.batteryHealthVoltage; value: root.model.voltageText
                }
                BatteryStatTile {
                    objectName: "adapterTile"
                    icon: "powerplug.fill"; accent: SystemColors.green
                    title: Texts.text.batteryHealthAdapter; value: root.model.adapterText
                }
            }

            // Low Power Mode.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: lowPowerRow.implicitHeight + 20
                radius: 8
                color: Colors.withAlpha(SystemColors.green, 0.08)
                RowLayout {
                    id: lowPowerRow
                    anchors.fill: parent
                    anchors.margins: 10
                    SymbolIcon {
                        name: "leaf.fill"
                        size: 13
                        color: SystemColors.green
                    }
                    // A positioner, not a layout: the English help text's wrapping made a nested
                    // layout lay the row out again and again.
                    Column {
                        Layout.fillWidth: true
                        spacing: 1
                        Text {
                            width: parent.width
                            text: Texts.text.batteryHealthLowPowerMode
                            font.pointSize: LiquidGlassTypography.size(12)
                            font.weight: Font.Medium
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            width: parent.width
                            text: Texts.text.batteryHealthLowPowerModeHelp
                            wrapMode: Text.Wrap
                            font.pointSize: LiquidGlassTypography.size(9)
                            color: SystemColors.secondaryLabel
                        }
                        // A change the system refused, instead of a switch that flips back unexplained.
                        Text {
                            objectName: "lowPowerFailure"
                            width: parent.width
                            visible: root.model.lowPowerFailureText !== ""
                            text: root.model.lowPowerFailureText
                            wrapMode: Text.Wrap
                            font.pointSize: LiquidGlassTypography.size(9)
                            font.weight: Font.Medium
                            color: SystemColors.red
                        }
                    }
                    Rectangle {
                        id: toggle
                        objectName: "lowPowerSwitch"
                        readonly property bool on: root.model.isLowPower
                        implicitWidth: 36
                        implicitHeight: 20
                        radius: 10
                        color: on ? SystemColors.green : Qt.rgba(1, 1, 1, 0.16)
                        Rectangle {
                            width: 16
                            height: 16
                            radius: 8
                            y: 2
                            x: toggle.on ? toggle.width - width - 2 : 2
                            color: "white"
                            Behavior on x {
                                NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.model.isLowPower = !root.model.isLowPower
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "noBattery"
            visible: !root.model.hasBattery
            Layout.fillWidth: true
            Layout.margins: 24
            spacing: 10
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "display"
                size: 32
                color: SystemColors.blue
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.batteryHealthNoBatteryTitle
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.batteryHealthNoBatteryMessage
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
        }
    }
}
