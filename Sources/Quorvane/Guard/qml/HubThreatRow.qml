import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A problem an audit section lists, outlined in red: a red symbol, the problem's name in bold
// with an optional red label after it, and its details in red under it. Everything the
// record says is plain text.
Rectangle {
    id: root
    property string icon
    property real iconSize: 12
    property real iconBoxWidth: 16
    property alias title: titleText.text
    property real titleSize: 10.5
    /// Left out when empty.
    property string label
    property alias details: detailsText.text
    property real detailsSize: 8.5

    readonly property color red: SystemColors.red
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 16
    radius: 9
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: Qt.rgba(red.r, red.g, red.b, 0.4)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: root.iconBoxWidth
            implicitHeight: root.iconSize
            SymbolIcon {
                anchors.centerIn: parent
                name: root.icon
                size: root.iconSize
                color: root.red
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 5
                Text {
                    id: titleText
                    objectName: "threatTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(root.titleSize)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                HubCapsuleText {
                    objectName: "threatLabel"
                    visible: root.label.length > 0
                    text: root.label
                    textSize: 8
                    weight: Font.ExtraBold
                    textColor: root.red
                    fill: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.15)
                    horizontalPadding: 5
                    verticalPadding: 1.5
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                id: detailsText
                objectName: "threatDetails"
                Layout.fillWidth: true
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.pointSize: LiquidGlassTypography.size(root.detailsSize)
                color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.9)
            }
        }
    }
}
