import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// One detection engine: its name over what it uses, and a status chip, green when the
// status says it is active or connected.
RowLayout {
    id: root
    /// { title, value, status, statusTint } (`GuardSettingsModel.engineRows`).
    property var row: ({})
    property color statusColor

    Layout.fillWidth: true
    spacing: 8

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.row.title || ""
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.Medium
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "engineValue"
            Layout.fillWidth: true
            text: root.row.value || ""
            // The socket row shows a path found on disk.
            textFormat: Text.PlainText
            wrapMode: Text.WrapAnywhere
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
    }
    Rectangle {
        implicitWidth: chip.implicitWidth + 12
        implicitHeight: chip.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.06)
        Text {
            id: chip
            objectName: "engineStatus"
            anchors.centerIn: parent
            text: root.row.status || ""
            font.pointSize: LiquidGlassTypography.size(9)
            font.weight: Font.DemiBold
            color: root.statusColor
        }
    }
}
