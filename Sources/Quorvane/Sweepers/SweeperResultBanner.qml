import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A sweeper tab's result line across the list's width: green with a check, or red with a
// warning symbol when it reports a failure. Hidden while the message is empty.
Rectangle {
    id: root
    property string message
    property bool isError: false
    readonly property color tone: isError ? SystemColors.red : SystemColors.green

    visible: message !== ""
    Layout.fillWidth: true
    implicitHeight: bannerRow.implicitHeight + 16
    color: Colors.withAlpha(root.tone, 0.1)

    RowLayout {
        id: bannerRow
        x: 16
        y: 8
        width: parent.width - 32
        spacing: 6
        SymbolIcon {
            objectName: "bannerSymbol"
            name: root.isError ? "exclamationmark.triangle.fill" : "checkmark.circle.fill"
            size: 11
            color: root.tone
        }
        Text {
            objectName: "bannerText"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Medium
            color: root.isError ? SystemColors.red : SystemColors.primaryLabel
        }
    }
}
