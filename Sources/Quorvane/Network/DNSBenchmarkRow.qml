import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One resolver of the benchmark: name, address, what it offers, the "TOP" badge on the
// fastest and the latency in its colour.
Rectangle {
    id: root
    /// One of the screen model's `benchmarkRows`; empty while the row is not used.
    property dnsBenchmarkRowContent row

    implicitHeight: line.implicitHeight + 10
    radius: 6
    color: root.row.isFastest ? Colors.withAlpha(SystemColors.green, 0.06)
                              : Colors.withAlpha(SystemColors.primaryLabel, 0.015)

    RowLayout {
        id: line
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 6
        Text {
            textFormat: Text.PlainText
            text: root.row.name
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "address"
            textFormat: Text.PlainText
            text: root.row.ip
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            textFormat: Text.PlainText
            text: "• " + root.row.features
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
        Rectangle {
            objectName: "topBadge"
            visible: root.row.isFastest
            implicitWidth: badge.implicitWidth + 10
            implicitHeight: badge.implicitHeight + 3
            radius: height / 2
            color: Colors.withAlpha(SystemColors.green, 0.8)
            Text {
                id: badge
                anchors.centerIn: parent
                text: "TOP"
                font.pointSize: LiquidGlassTypography.size(8)
                font.weight: Font.Black
                color: "white"
            }
        }
        Text {
            objectName: "latency"
            Layout.minimumWidth: 46
            horizontalAlignment: Text.AlignRight
            text: root.row.latencyText
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.Bold
            color: root.row.latencyColor
        }
    }
}
