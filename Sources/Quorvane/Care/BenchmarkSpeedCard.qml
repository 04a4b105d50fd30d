import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A sequential speed card: the title line, the speed in MB/s and its bar out of 4000 MB/s.
Rectangle {
    id: root
    property string title
    property string symbol
    property color tint
    property string valueText: "--"
    /// The bar's filled share, 0 to 1.
    property real fill: 0

    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: Qt.rgba(1, 1, 1, 0.025)
    border.width: 1
    border.color: Colors.withAlpha(tint, 0.14)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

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
                objectName: "speedValue"
                text: root.valueText
                font.pointSize: LiquidGlassTypography.size(24)
                font.weight: Font.Black
                color: root.tint
            }
            Text {
                anchors.baseline: value.baseline
                text: Texts.format(Texts.text.byteRatePerSecond, [Texts.text.byteCountMB])
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                color: SystemColors.secondaryLabel
            }
        }
        Rectangle {
            id: track
            Layout.fillWidth: true
            implicitHeight: 5
            radius: 2.5
            color: Qt.rgba(1, 1, 1, 0.06)
            Rectangle {
                objectName: "speedBar"
                width: Math.min(track.width * root.fill, track.width)
                height: parent.height
                radius: 2.5
                color: root.tint
            }
        }
    }
}
