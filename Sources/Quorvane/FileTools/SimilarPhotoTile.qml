import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// One shot of a series: its picture (scaled down as it loads; the placeholder when the model
// found the file unreadable as a picture, or while it loads), the "BEST" badge on the best shot or the selection toggle on the others, the
// name, the size and the reveal button. A click on a loaded picture opens the file.
Rectangle {
    id: root
    property similarShotItem item
    /// Selected for the Trash.
    property bool selected
    signal toggle()
    signal open()
    signal reveal()

    implicitHeight: column.implicitHeight + 8
    radius: 8
    color: root.selected && !root.item.isBest ? Colors.withAlpha(SystemColors.pink, 0.08) : "transparent"

    ColumnLayout {
        id: column
        x: 4
        y: 4
        width: root.width - 8
        spacing: 4

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 72

            Rectangle {
                objectName: "photoPlaceholder"
                anchors.fill: parent
                radius: 6
                visible: picture.status !== Image.Ready
                color: Colors.withAlpha(SystemColors.primaryLabel, 0.06)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "photo"
                    size: 18
                    color: SystemColors.secondaryLabel
                }
            }
            Image {
                id: picture
                objectName: "photoImage"
                anchors.fill: parent
                source: root.item.url
                asynchronous: true
                sourceSize.width: 240
                sourceSize.height: 144
                fillMode: Image.PreserveAspectCrop
                visible: status === Image.Ready
                clip: true
                MouseArea {
                    anchors.fill: parent
                    enabled: picture.status === Image.Ready
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.open()
                }
            }

            Rectangle {
                objectName: "bestBadge"
                visible: root.item.isBest
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 4
                implicitWidth: bestText.implicitWidth + 8
                implicitHeight: bestText.implicitHeight + 3
                radius: 4
                color: SystemColors.green
                Text {
                    id: bestText
                    anchors.centerIn: parent
                    text: Texts.text.similarPhotosBestBadge
                    font.pointSize: LiquidGlassTypography.size(7.5)
                    font.weight: Font.Bold
                    color: "white"
                }
            }
            SymbolButton {
                objectName: "shotToggle"
                visible: !root.item.isBest
                anchors.top: parent.top
                anchors.right: parent.right
                anchors.margins: 2
                symbol: root.selected ? "checkmark.circle.fill" : "circle"
                symbolSize: 13
                tint: root.selected ? SystemColors.pink : "white"
                onClicked: root.toggle()
            }
        }

        Text {
            objectName: "shotName"
            // A photo's own file name.
            readonly property bool elidable: true
            Layout.fillWidth: true
            text: root.item.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.primaryLabel
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: root.item.sizeText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(9)
                color: SystemColors.secondaryLabel
            }
            SymbolButton {
                objectName: "revealShotButton"
                symbol: "magnifyingglass"
                symbolSize: 9
                padding: 1
                tooltip: Texts.text.similarPhotosRevealFile
                onClicked: root.reveal()
            }
        }
    }
}
