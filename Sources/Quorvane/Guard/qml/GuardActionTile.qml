import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One scan tile of the overview: symbol and tag, title, a two-line subtitle and the white
// button that starts its scan.
GuardCard {
    id: root
    property string symbol
    property string tag
    property string title
    property string subtitle
    property string buttonText
    signal action()

    padding: 9
    stretchesContent: true

    ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            SymbolIcon {
                name: root.symbol
                size: 12
                color: DashboardPalette.accent
            }
            Item { Layout.fillWidth: true }
            Text {
                text: root.tag
                font.pointSize: LiquidGlassTypography.size(9)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
        }
        Text {
            Layout.fillWidth: true
            text: root.title
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11.5)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
            FullTextToolTip {}
        }
        Text {
            Layout.fillWidth: true
            Layout.preferredHeight: 24
            verticalAlignment: Text.AlignTop
            text: root.subtitle
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.secondaryLabel
        }
        Item { Layout.fillHeight: true; Layout.minimumHeight: 2 }
        GuardCapsuleButton {
            objectName: root.objectName + "Button"
            Layout.fillWidth: true
            text: root.buttonText
            textSize: 10.5
            horizontalPadding: 6
            verticalPadding: 5
            onClicked: root.action()
        }
    }
}
