import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One trace: its check box, symbol, name (with the orange "Wrażliwe" badge when it is not a
// safe default), how many entries it covers, and its size.
Rectangle {
    id: root
    required property string traceId
    required property string appName
    required property string icon
    required property string sizeText
    required property string countText
    /// Not one is shown as sensitive.
    required property bool isSafeDefault
    required property bool selected
    signal toggled(bool selected)

    implicitHeight: row.implicitHeight + 12
    radius: 8
    color: Qt.rgba(1, 1, 1, 0.04)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        spacing: 10

        PrivacyCheckBox {
            objectName: "privacyCheck_" + root.traceId
            checked: root.selected
            onToggled: value => root.toggled(value)
        }
        Item {
            implicitWidth: 20
            implicitHeight: 14
            SymbolIcon {
                anchors.centerIn: parent
                name: root.icon
                size: 14
                color: DashboardPalette.accent
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            RowLayout {
                Layout.fillWidth: true
                spacing: 5
                Text {
                    Layout.fillWidth: !sensitiveBadge.visible
                    Layout.maximumWidth: row.width - 150
                    text: root.appName
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.Medium
                    color: SystemColors.primaryLabel
                }
                Rectangle {
                    id: sensitiveBadge
                    objectName: "privacySensitive_" + root.traceId
                    visible: !root.isSafeDefault
                    implicitWidth: badgeText.implicitWidth + 8
                    implicitHeight: badgeText.implicitHeight + 2
                    radius: 4
                    color: Colors.withAlpha(SystemColors.orange, 0.12)
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        text: "Wrażliwe"
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        font.weight: Font.Bold
                        color: SystemColors.orange
                    }
                }
                Item { Layout.fillWidth: sensitiveBadge.visible }
            }
            Text {
                text: root.countText
                font.pointSize: LiquidGlassTypography.size(10)
                color: SystemColors.secondaryLabel
            }
        }
        Rectangle {
            implicitWidth: sizeLabel.implicitWidth + 12
            implicitHeight: sizeLabel.implicitHeight + 5
            radius: 5
            color: Colors.withAlpha(DashboardPalette.accent, 0.12)
            Text {
                id: sizeLabel
                objectName: "privacySize"
                anchors.centerIn: parent
                text: root.sizeText
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                color: DashboardPalette.accent
            }
        }
    }
}
