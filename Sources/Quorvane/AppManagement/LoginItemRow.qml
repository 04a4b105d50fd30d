import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// One login item: its icon (the entry's own, else a generic badge), name and folder, preview
// and reveal for an item with a path, and the switch that turns it off.
Rectangle {
    id: root
    property string name
    property string path
    /// The folder or program hint under the name.
    property string pathHint
    /// A data URL, or "".
    property string icon
    signal disable()
    signal preview()
    signal reveal()

    readonly property bool hovered: hover.hovered
    implicitHeight: content.implicitHeight + 14
    radius: 10
    color: Qt.rgba(1, 1, 1, hovered ? 0.07 : 0.035)
    border.width: 0.5
    border.color: Qt.rgba(1, 1, 1, hovered ? 0.16 : 0.08)
    scale: hovered ? 1.01 : 1
    Behavior on scale { NumberAnimation { duration: 180 } }

    HoverHandler { id: hover }

    RowLayout {
        id: content
        x: 10
        width: root.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        Item {
            implicitWidth: 26
            implicitHeight: 26
            Image {
                anchors.fill: parent
                visible: root.icon !== ""
                source: root.icon
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 52
                sourceSize.height: 52
            }
            IconBadge {
                visible: root.icon === ""
                systemImage: "app"
                tint: SystemColors.gray
                size: 26
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.Medium
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                visible: root.pathHint !== ""
                text: root.pathHint
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(10)
                color: SystemColors.secondaryLabel
            }
        }
        RowLayout {
            Layout.leftMargin: 6
            spacing: 4
            SymbolButton {
                visible: root.path !== ""
                symbol: "eye"
                symbolSize: 10.5
                padding: 4
                tooltip: Texts.text.fileActionQuickLook
                onClicked: root.preview()
            }
            SymbolButton {
                visible: root.path !== ""
                symbol: "folder"
                symbolSize: 10.5
                padding: 4
                tooltip: Texts.text.fileActionRevealInFinder
                onClicked: root.reveal()
            }
            LiquidGlassToggle {
                objectName: "loginItemSwitch"
                onDisabled: root.disable()
            }
        }
    }
}
