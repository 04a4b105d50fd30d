import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The header row of a sweeper card: an accent symbol, the title over its subtitle, and, when
// `refreshable`, a round refresh button at the trailing end that is never disabled.
RowLayout {
    id: root
    property string symbol
    property string title
    property string subtitle
    property bool refreshable: false
    signal refresh()

    spacing: 8

    SymbolIcon {
        Layout.alignment: Qt.AlignVCenter
        name: root.symbol
        size: 14
        color: DashboardPalette.accent
    }
    ColumnLayout {
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignVCenter
        spacing: 1
        Text {
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(12.5)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.secondaryLabel
        }
    }
    PlainButton {
        objectName: "sweeperRefresh"
        visible: root.refreshable
        Layout.alignment: Qt.AlignVCenter
        onClicked: root.refresh()
        Rectangle {
            implicitWidth: refreshSymbol.implicitWidth + 10
            implicitHeight: refreshSymbol.implicitHeight + 10
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.05)
            SymbolIcon {
                id: refreshSymbol
                anchors.centerIn: parent
                name: "arrow.clockwise"
                size: 10
                color: SystemColors.secondaryLabel
            }
        }
    }
}
