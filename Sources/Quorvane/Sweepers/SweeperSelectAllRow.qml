import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A sweeper list's count on the left and its select-all toggle on the right.
RowLayout {
    id: root
    property string countText
    property string toggleTitle
    property string toggleSymbol
    property color tint
    signal toggled()

    Layout.fillWidth: true
    Layout.leftMargin: 16
    Layout.rightMargin: 16
    Layout.topMargin: 10
    Layout.bottomMargin: 6

    Text {
        objectName: "countText"
        Layout.fillWidth: true
        text: root.countText
        elide: Text.ElideRight
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.Medium
        color: SystemColors.secondaryLabel
    }
    PlainButton {
        objectName: "selectAll"
        onClicked: root.toggled()
        Row {
            spacing: 4
            SymbolIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.toggleSymbol
                size: 11
                color: root.tint
            }
            Text {
                objectName: "selectAllTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: root.toggleTitle
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: root.tint
            }
        }
    }
}
