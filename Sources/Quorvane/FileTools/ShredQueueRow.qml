import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One queued item: its icon, its name (shortened in the middle), its size and a remove button.
Rectangle {
    id: root
    property string name
    property string sizeText
    /// The item's icon as a data URL; a generic symbol without one.
    property string iconSource
    signal removeClicked()

    implicitHeight: row.implicitHeight + 10
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.04)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        Image {
            visible: root.iconSource.length > 0
            source: root.iconSource
            sourceSize.width: 32
            sourceSize.height: 32
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
        }
        SymbolIcon {
            visible: root.iconSource.length === 0
            name: "doc"
            size: 14
            color: SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.name
            elide: Text.ElideMiddle
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "shredderRowSize"
            text: root.sizeText
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        PlainButton {
            objectName: "shredderRowRemove"
            onClicked: root.removeClicked()
            SymbolIcon {
                name: "xmark.circle.fill"
                size: 12
                color: SystemColors.secondaryLabel
                opacity: 0.7
            }
        }
    }
}
