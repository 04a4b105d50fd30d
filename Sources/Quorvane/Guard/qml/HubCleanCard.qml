import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The card a section shows in place of its list when there is nothing to list: a 24-point
// symbol and a centred text, as wide as the section, with an optional fainter line under it.
Rectangle {
    id: root
    property string icon
    property color iconColor: SystemColors.secondaryLabel
    property alias text: label.text
    /// Left out when empty.
    property alias detail: detailLabel.text

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 24
    radius: 9
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: DashboardPalette.cardStroke

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 6
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: root.icon
            size: 24
            color: root.iconColor
        }
        Text {
            id: label
            objectName: "cleanCardText"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        Text {
            id: detailLabel
            objectName: "cleanCardDetail"
            visible: text.length > 0
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            font.pointSize: LiquidGlassTypography.size(9)
            color: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                           SystemColors.secondaryLabel.b, 0.7)
        }
    }
}
