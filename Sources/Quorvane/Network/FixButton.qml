import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A one-click repair: its symbol and title on a faint rounded fill, the help text as its
// tooltip.
Rectangle {
    id: root
    property string title
    property string icon
    property string helpText
    signal clicked()

    implicitHeight: label.implicitHeight + 14
    radius: 7
    color: Colors.withAlpha(SystemColors.primaryLabel, mouse.containsMouse ? 0.08 : 0.04)

    RowLayout {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 12)
        spacing: 5
        SymbolIcon {
            name: root.icon
            size: 10.5
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }

    ToolTip.visible: mouse.containsMouse
    ToolTip.delay: 600
    ToolTip.text: root.helpText
}
