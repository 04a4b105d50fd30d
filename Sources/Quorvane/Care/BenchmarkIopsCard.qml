import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A random 4K card: the title line, the operations per second and their throughput.
Rectangle {
    id: root
    property string title
    property string symbol
    property color tint
    property diskBenchmarkIopsCard card

    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.025)
    border.width: 1
    border.color: Colors.withAlpha(tint, 0.14)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 4

        BenchmarkCardTitle {
            Layout.fillWidth: true
            title: root.title
            symbol: root.symbol
            tint: root.tint
        }
        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 3
            Text {
                id: value
                objectName: "iopsValue"
                text: root.card.valueText || "--"
                font.pointSize: LiquidGlassTypography.size(20)
                font.weight: Font.Black
                color: root.tint
            }
            Text {
                anchors.baseline: value.baseline
                text: "IOPS"
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Bold
                color: SystemColors.secondaryLabel
            }
        }
        Text {
            objectName: "iopsDetail"
            Layout.alignment: Qt.AlignHCenter
            text: root.card.detailText || ""
            font.pointSize: LiquidGlassTypography.size(9)
            font.family: root.card.detailIsFigure ? "monospace" : Qt.application.font.family // qmllint disable type
            color: root.card.detailIsFigure ? SystemColors.secondaryLabel
                                            : Colors.withAlpha(SystemColors.secondaryLabel, 0.7)
        }
    }
}
