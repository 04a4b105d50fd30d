import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One hung application: its icon (or the "exec" tile), name, the "PID • RAM" line when there is
// something to say, and its quit button.
RowLayout {
    id: root
    property dashboardProcess entry
    readonly property string icon: ActionsPresenter.applicationIcon(entry.id)
    readonly property string detail: ActionsPresenter.hungAppDetail(entry)
    signal quit()

    objectName: "hungAppRow_" + entry.id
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
        Rectangle {
            objectName: "execPlaceholder"
            anchors.fill: parent
            visible: root.icon === ""
            radius: 5
            color: Qt.rgba(0.15, 0.16, 0.18, 1)
            border.width: 0.6
            border.color: Qt.rgba(1, 1, 1, 0.15)
            Text {
                anchors.centerIn: parent
                text: "exec"
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8)
                font.weight: Font.Bold
                color: Qt.rgba(0.35, 0.85, 0.45, 1)
            }
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Text {
            Layout.fillWidth: true
            text: root.entry.name
            maximumLineCount: 1
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12.5)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "hungAppDetail"
            visible: root.detail !== ""
            text: root.detail
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.secondaryLabel
        }
    }
    PlainButton {
        objectName: "hungAppQuit"
        onClicked: root.quit()
        Rectangle {
            implicitWidth: quitText.implicitWidth + 20
            implicitHeight: quitText.implicitHeight + 8
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.12)
            Text {
                id: quitText
                anchors.centerIn: parent
                text: Texts.text.hungAppsQuitSingle
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
        }
    }
}
