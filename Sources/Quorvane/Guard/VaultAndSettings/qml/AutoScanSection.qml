import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// "Harmonogram Automatycznych Skanów": the six frequencies in a grid of three columns, the
// chosen one highlighted, and the line about the next scan. A press stores the frequency and
// starts the schedule again, also for the one already chosen.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings
    readonly property guardScheduleLine line: settings.scheduleLine

    title: Texts.text.guardSettingsScheduleTitle
    icon: "clock.fill"
    rowSpacing: 10

    Text {
        text: Texts.text.guardSettingsScheduleExplanation
        wrapMode: Text.Wrap
        lineHeight: 1.15
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.secondaryLabel
    }

    Column {
        spacing: 6
        Text {
            text: Texts.text.guardSettingsFrequency
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        // A positioner, not a layout: the choices may change while shown.
        Grid {
            id: frequencyGrid
            objectName: "frequencyGrid"
            width: parent.width
            columns: 3
            rowSpacing: 6
            columnSpacing: 6
            Repeater {
                model: root.settings.frequencyChoices
                PlainButton {
                    id: choice
                    required property string name
                    required property string label
                    required property int frequency
                    required property bool selected
                    required property int index
                    objectName: "frequency:" + choice.name
                    width: DesignGeometry.equalRowShare(frequencyGrid.width, frequencyGrid.columnSpacing, // qmllint disable unqualified
                                                        frequencyGrid.columns, index % frequencyGrid.columns) // qmllint disable unqualified
                    onClicked: root.settings.chooseFrequency(choice.frequency) // qmllint disable unqualified
                    Rectangle {
                        implicitHeight: choiceText.implicitHeight + 12
                        radius: 7
                        color: choice.selected ? Colors.withAlpha(DashboardPalette.accent, 0.12)
                                                         : Qt.rgba(1, 1, 1, choice.hovered ? 0.07 : 0.04)
                        border.width: 0.5
                        border.color: choice.selected ? Colors.withAlpha(DashboardPalette.accent, 0.5)
                                                                : Qt.rgba(1, 1, 1, 0.08)
                        Text {
                            id: choiceText
                            objectName: "frequencyText"
                            anchors.fill: parent
                            anchors.leftMargin: 4
                            anchors.rightMargin: 4
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            text: choice.label
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(9.5)
                            font.weight: choice.selected ? Font.Bold : Font.Medium
                            color: choice.selected ? DashboardPalette.accent : SystemColors.secondaryLabel
                        }
                    }
                }
            }
        }
    }

    Item {
        objectName: "scheduleLine"
        visible: root.line.shown
        implicitHeight: lineText.implicitHeight
        SymbolIcon {
            id: lineSymbol
            y: Math.max(0, (lineMetrics.height - height) / 2)
            name: root.line.icon !== "" ? root.line.icon : "clock"
            size: 9
            color: root.line.iconColor
        }
        Text {
            id: lineText
            objectName: "scheduleLineText"
            x: lineSymbol.width + 5
            width: parent.width - x
            text: root.line.text
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
        FontMetrics {
            id: lineMetrics
            font: lineText.font
        }
    }
}
