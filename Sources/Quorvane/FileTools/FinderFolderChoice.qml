import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// The file finders' folder capsule: "Default Folders", or the chosen folder's name with a
// button back to the defaults. Usable during a scan too.
RowLayout {
    id: root
    property bool hasCustomFolder: false
    property string customFolderName
    /// The widest the capsule may get.
    property real maximumWidth: 300
    signal choose()
    signal clear()

    spacing: 6
    PlainButton {
        id: folderButton
        objectName: "folderButton"
        Layout.maximumWidth: root.maximumWidth
        onClicked: root.choose()
        Rectangle {
            implicitWidth: folderRow.implicitWidth + 18
            implicitHeight: folderRow.implicitHeight + 10
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 1
            border.color: root.hasCustomFolder ? DashboardPalette.accent : Qt.rgba(1, 1, 1, 0.12)
            RowLayout {
                id: folderRow
                anchors.centerIn: parent
                width: Math.min(implicitWidth, folderButton.width - 18)
                spacing: 5
                SymbolIcon {
                    name: root.hasCustomFolder ? "folder.badge.gearshape" : "folder"
                    size: 11
                    color: DashboardPalette.accent
                }
                Text {
                    objectName: "folderLabel"
                    Layout.fillWidth: true
                    text: root.hasCustomFolder ? root.customFolderName : Texts.text.fileFinderDefaultFolders
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.primaryLabel
                }
            }
        }
    }
    SymbolButton {
        objectName: "clearFolderButton"
        visible: root.hasCustomFolder
        symbol: "xmark.circle.fill"
        symbolSize: 11
        tooltip: Texts.text.fileFinderDefaultFolders
        onClicked: root.clear()
    }
}
