import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One figure of the smart care breakdown: symbol, title and value in a row.
Rectangle {
    id: root
    property string symbol
    property color tint
    property string title
    property string value

    implicitHeight: row.implicitHeight + 9
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.03)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        spacing: 6
        Item {
            implicitWidth: 14
            implicitHeight: 14
            SymbolIcon {
                anchors.centerIn: parent
                name: root.symbol
                size: 9.5
                color: root.tint
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.secondaryLabel
        }
        Text {
            objectName: "badgeValue"
            text: root.value
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
    }
}
