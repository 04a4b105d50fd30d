import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix.DesignSystem

// One card of the clipboard strip: the entry's preview, its time and its length. A
// click anywhere copies the text back; the delete button shows while the pointer is
// over the card. Hover switches the look at once, without animation.
Item {
    id: card
    property string preview: ""
    property string timeText: ""
    property string characterCountText: ""
    readonly property bool isHovering: hover.hovered
    signal picked()
    signal deleteRequested()

    implicitWidth: 152
    implicitHeight: 80


    HoverHandler {
        id: hover
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: card.isHovering ? Qt.rgba(1, 1, 1, 0.88) : Qt.rgba(1, 1, 1, 0.55)
        border.width: 1
        border.color: card.isHovering ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.7)
                                      : Qt.rgba(1, 1, 1, 0.7)
    }

    MouseArea {
        objectName: "cardPickArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: card.picked()
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 9
        spacing: 0

        Text {
            objectName: "cardPreview"
            Layout.fillWidth: true
            text: card.preview
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignLeft
            font.pointSize: LiquidGlassTypography.size(11.5)
            color: Qt.rgba(0, 0, 0, 0.85)
        }

        Item {
            Layout.fillHeight: true
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 4

            Text {
                text: card.timeText
                font.pointSize: LiquidGlassTypography.size(9.5)
                color: Qt.rgba(0, 0, 0, 0.42)
            }
            Item {
                Layout.fillWidth: true
            }
            Text {
                objectName: "cardCharacterCount"
                text: card.characterCountText
                font.pointSize: LiquidGlassTypography.size(9)
                color: Qt.rgba(0, 0, 0, 0.32)
            }
        }
    }

    ClipboardSymbol {
        objectName: "cardDeleteButton"
        visible: card.isHovering
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 4
        name: "xmark.circle.fill"
        size: 12
        color: Qt.rgba(0, 0, 0, 0.4)
        onClicked: card.deleteRequested()
    }

    ToolTip.visible: hover.hovered && card.preview.length > 0
    ToolTip.delay: 800
    ToolTip.text: card.preview
}
