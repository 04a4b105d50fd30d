import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One pillar of the smart care card: its symbol (with a small spinner while scanning), title,
// value in the pillar's tint and a one-line description, on a faint rounded fill.
Rectangle {
    id: root
    property string symbol
    property color tint
    property string title
    property string value
    property string subtitle
    property bool busy: false

    implicitHeight: column.implicitHeight + 18
    radius: 9
    color: Qt.rgba(1, 1, 1, 0.04)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 9
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            SymbolIcon {
                name: root.symbol
                size: 11
                color: root.tint
            }
            Item { Layout.fillWidth: true }
            SmallSpinner {
                objectName: "pillarSpinner"
                visible: root.busy
                implicitWidth: 10
                implicitHeight: 10
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "pillarValue"
            Layout.fillWidth: true
            text: root.value
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.DemiBold
            color: root.tint
        }
        Text {
            objectName: "pillarSubtitle"
            Layout.fillWidth: true
            text: root.subtitle
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(8.5)
            color: SystemColors.secondaryLabel
        }
    }
}
