import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix

// The menu-bar window. Until its tabs arrive it shows the product, the live status
// text and the way out.
Rectangle {
    id: root
    implicitWidth: 380
    implicitHeight: 220
    radius: 14
    color: "#1c1d22"
    border.color: Qt.rgba(1, 1, 1, 0.10)
    border.width: 1

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 20
        spacing: 12

        Label {
            text: Texts.text.appName
            color: "white"
            font.pixelSize: 22
            font.weight: Font.DemiBold
        }

        Label {
            objectName: "statusText"
            text: MenuBarStatsMonitor.label
            visible: text.length > 0
            color: Qt.rgba(1, 1, 1, 0.75)
            font.family: "monospace"
            font.pixelSize: 13
        }

        Item { Layout.fillHeight: true }

        Button {
            objectName: "quitButton"
            Layout.alignment: Qt.AlignRight
            text: Texts.text.quitApp
            onClicked: application.quit()
        }
    }
}
