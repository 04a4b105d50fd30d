import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The battery-health tile: the health word (the localized "Good" in green, anything else as
// reported, in orange), the charge cycles against the design count and a bar of their share.
MetricTile {
    id: root
    /// What `DashboardPresenters.batteryHealth` gave for the reading.
    property batteryHealthTile reading

    icon: "heart.text.square"
    title: Texts.text.batteryHealthTitle
    tint: "white"
    trailingValue: reading.present ? reading.trailingText : ""
    trailingValueColor: reading.present ? reading.trailingColor : SystemColors.secondaryLabel

    ColumnLayout {
        width: parent.width
        spacing: 5
        Text {
            objectName: "cycles"
            Layout.fillWidth: true
            text: root.reading.present ? root.reading.cyclesText : ""
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11.5)
            color: SystemColors.secondaryLabel
        }
        MetricBar {
            fraction: root.reading.present ? root.reading.cycleFraction : 0
            tint: root.reading.present ? root.reading.barColor : SystemColors.green
        }
    }
}
