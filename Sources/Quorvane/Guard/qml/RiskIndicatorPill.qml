import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One risk flag of the configuration profiles audit: its symbol, its title and a dot, red on
// a red-tinted capsule while the flag is set, else secondary with a green dot.
Rectangle {
    id: root
    /// The presenter's pill.
    property privacyHubRiskPill pill

    readonly property color red: SystemColors.red
    implicitWidth: content.implicitWidth + 14
    implicitHeight: content.implicitHeight + 7
    radius: height / 2
    color: pill.isActive ? Qt.rgba(red.r, red.g, red.b, 0.15) : Qt.rgba(1, 1, 1, 0.03)

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 4
        SymbolIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: root.pill.icon
            size: 8.5
            color: root.pill.color
        }
        Text {
            objectName: "pillTitle"
            anchors.verticalCenter: parent.verticalCenter
            text: root.pill.title
            textFormat: Text.PlainText
            font.pointSize: LiquidGlassTypography.size(9)
            font.weight: Font.Medium
            color: root.pill.color
        }
        Rectangle {
            objectName: "pillDot"
            anchors.verticalCenter: parent.verticalCenter
            width: 5
            height: 5
            radius: 2.5
            color: root.pill.dotColor
        }
    }
}
