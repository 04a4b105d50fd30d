import QtQuick
import Zelvix.DesignSystem

// One detection engine: its name over what it uses, and a status chip, green when the
// status says it is active or connected.
Item {
    id: root
    /// One row of `GuardSettingsModel.engineRows`: the engine, what it uses and its status.
    property string title
    property string value
    property string status
    property color statusColor

    implicitHeight: Math.max(texts.implicitHeight, chip.height)

    GuardTextPair {
        id: texts
        objectName: "engine"
        width: root.width - chip.width - 8
        anchors.verticalCenter: parent.verticalCenter
        title: root.title
        titlePoints: 10.5
        titleWeight: Font.Medium
        subtitle: root.value
        // The socket row shows a path found on disk.
        subtitleFormat: Text.PlainText
        subtitleWrap: Text.WrapAtWordBoundaryOrAnywhere
    }
    Rectangle {
        id: chip
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: status.implicitWidth + 12
        height: status.implicitHeight + 4
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.06)
        Text {
            id: status
            objectName: "engineStatus"
            anchors.centerIn: parent
            text: root.status
            font.pointSize: LiquidGlassTypography.size(9)
            font.weight: Font.DemiBold
            color: root.statusColor
        }
    }
}
