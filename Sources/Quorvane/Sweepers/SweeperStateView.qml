import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A sweeper tab's centred state: a spinner over `text` while loading, else the green seal
// over the bold `text` and the `message` below it.
ColumnLayout {
    id: root
    property bool loading: false
    property string text
    property string message

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.minimumHeight: 200
    spacing: root.loading ? 14 : 12

    Item { Layout.fillHeight: true }
    SmallSpinner {
        visible: root.loading
        Layout.alignment: Qt.AlignHCenter
        scale: 1.2
    }
    SymbolIcon {
        visible: !root.loading
        Layout.alignment: Qt.AlignHCenter
        name: "checkmark.seal.fill"
        size: 40
        color: Colors.withAlpha(SystemColors.green, 0.8)
    }
    Text {
        objectName: "stateText"
        Layout.fillWidth: true
        Layout.leftMargin: 16
        Layout.rightMargin: 16
        text: root.text
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pointSize: LiquidGlassTypography.size(root.loading ? 13 : 14)
        font.weight: root.loading ? Font.Medium : Font.Bold
        color: root.loading ? SystemColors.secondaryLabel : SystemColors.primaryLabel
    }
    Text {
        visible: !root.loading && root.message !== ""
        Layout.fillWidth: true
        Layout.leftMargin: 32
        Layout.rightMargin: 32
        text: root.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pointSize: LiquidGlassTypography.size(11)
        color: SystemColors.secondaryLabel
    }
    Item { Layout.fillHeight: true }
}
