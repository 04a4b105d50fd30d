import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The outcome of the last batch: a symbol and a text in the tint, on the tint at low opacity.
Rectangle {
    id: root
    property string symbol
    property string text
    property color tint
    property real fillOpacity: 0.12
    /// The text takes the tint too (the error banner), else the primary colour.
    property bool tintedText: false

    Layout.fillWidth: true
    implicitHeight: bannerRow.implicitHeight + 14
    radius: 8
    color: Colors.withAlpha(tint, fillOpacity)

    RowLayout {
        id: bannerRow
        anchors.fill: parent
        anchors.margins: 7
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 8
        SymbolIcon {
            name: root.symbol
            size: 13
            color: root.tint
        }
        Text {
            objectName: "bannerText"
            Layout.fillWidth: true
            text: root.text
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Medium
            color: root.tintedText ? root.tint : SystemColors.primaryLabel
        }
    }
}
