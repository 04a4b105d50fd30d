import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The shredder's drop zone: a dashed rounded field that takes dropped files and folders (file
// URLs only) and holds the button of the open panel. Orange while something hovers over it.
Item {
    id: root
    /// Something droppable is being dragged over the zone.
    property bool isTargetedForDrop: false
    property string hint
    property string browseText

    signal dropped(var urls)
    signal browse()

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: root.isTargetedForDrop ? Colors.withAlpha(SystemColors.orange, 0.1) : Qt.rgba(1, 1, 1, 0.03)
    }
    Canvas {
        id: border
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.lineWidth = 1.5
            ctx.setLineDash([4, 3])
            ctx.strokeStyle = root.isTargetedForDrop ? SystemColors.orange : Qt.rgba(1, 1, 1, 0.2)
            const r = 10, w = width - 1.5, h = height - 1.5
            ctx.beginPath()
            ctx.roundedRect(0.75, 0.75, w, h, r, r)
            ctx.stroke()
        }
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
    }
    onIsTargetedForDropChanged: border.requestPaint()

    ColumnLayout {
        id: content
        anchors.centerIn: parent
        width: parent.width - 24
        spacing: 6

        SymbolIcon {
            objectName: "shredderDropSymbol"
            Layout.alignment: Qt.AlignHCenter
            name: root.isTargetedForDrop ? "arrow.down.doc.fill" : "arrow.down.doc"
            size: 24
            color: root.isTargetedForDrop ? SystemColors.orange : SystemColors.secondaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: root.hint
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: LiquidGlassTypography.size(11.5)
            color: SystemColors.primaryLabel
        }
        PlainButton {
            objectName: "shredderBrowseButton"
            Layout.alignment: Qt.AlignHCenter
            onClicked: root.browse()
            Rectangle {
                implicitWidth: browseLabel.implicitWidth + 20
                implicitHeight: browseLabel.implicitHeight + 8
                radius: 6
                color: Colors.withAlpha(DashboardPalette.accent, 0.15)
                Text {
                    id: browseLabel
                    anchors.centerIn: parent
                    text: root.browseText
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.DemiBold
                    color: DashboardPalette.accent
                }
            }
        }
    }

    DropArea {
        anchors.fill: parent
        keys: ["text/uri-list"]
        onEntered: root.isTargetedForDrop = true
        onExited: root.isTargetedForDrop = false
        onDropped: drop => {
            root.isTargetedForDrop = false
            root.dropped(drop.urls)
            drop.accept(Qt.CopyAction)
        }
    }
}
