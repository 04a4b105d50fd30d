import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/DetailPanels"

// The detail pages' building blocks in their variants, 388 pt wide as in the flyout. Insight
// card actions count into `moreCount`.
Rectangle {
    id: harness
    property int moreCount: 0
    function recordMore() { moreCount += 1 }

    color: DashboardPalette.backgroundTop
    width: 420
    height: column.implicitHeight + 32

    Column {
        id: column
        x: 16
        y: 16
        width: 388
        spacing: 12

        DetailPanelHeader { objectName: "headerFull"; width: parent.width; title: "Battery"; subtitle: "Charging"; icon: "battery.100" }
        DetailPanelHeader { objectName: "headerBare"; width: parent.width; title: "Battery" }
        LegendRow { objectName: "legendDot"; label: "User"; value: "12%"; color: DashboardPalette.accent }
        LegendRow { objectName: "legendPill"; label: "System"; value: "4%"; isPill: true; color: "orange" }
        Row {
            spacing: 10
            InsightCard { objectName: "cardGood"; width: 189; title: "Temperature"; value: "31°C"; caption: "Fine"; icon: "thermometer.medium" }
            InsightCard { objectName: "cardWarning"; width: 189; title: "Temperature"; value: "40°C"; caption: "Warm"; level: InsightCardLevels.Warning }
        }
        Row {
            spacing: 10
            InsightCard { objectName: "cardCritical"; width: 189; title: "Health"; value: "Service"; caption: "Old"; level: InsightCardLevels.Critical; moreLabel: "Details"; moreAction: harness.recordMore }
            InsightCard { objectName: "cardLabelOnly"; width: 189; title: "Health"; value: "Fair"; caption: "x"; moreLabel: "Details" }
        }
        InsightCard { objectName: "cardActionOnly"; width: 189; title: "Health"; value: "Fair"; caption: "x"; moreAction: harness.recordMore }
    }
}
