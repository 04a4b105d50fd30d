import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The header bar of the messenger caches and sound libraries tabs: the tab's symbol, title
// and subtitle, then the tab's own actions (its children) and the refresh button.
RowLayout {
    id: root
    property string symbol
    property color tint
    property string title
    property string subtitle
    property bool refreshEnabled: true
    default property alias actions: actionRow.data
    signal refresh()

    Layout.fillWidth: true
    Layout.leftMargin: 16
    Layout.rightMargin: 16
    Layout.topMargin: 12
    Layout.bottomMargin: 12
    spacing: 12

    SymbolIcon {
        name: root.symbol
        size: 20
        color: root.tint
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.title
            // Long titles take a second line rather than losing their end.
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(15)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
    }
    Row {
        id: actionRow
        spacing: 8
    }
    PlainButton {
        objectName: "refreshButton"
        enabled: root.refreshEnabled
        opacity: enabled ? 1 : 0.4
        onClicked: root.refresh()
        Rectangle {
            implicitWidth: 24
            implicitHeight: 24
            radius: width / 2
            color: Qt.rgba(1, 1, 1, 0.06)
            SymbolIcon {
                anchors.centerIn: parent
                name: "arrow.clockwise"
                size: 12
                color: SystemColors.primaryLabel
            }
        }
    }
}
