import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// A card of the dashboard grid made a selectable tile: a tap anywhere on it (outside its own
// buttons) asks the window for the detail of its kind, and an accent outline with a glow marks
// the tile whose detail is shown. The card fills the tile; the tile is one grid cell.
Item {
    id: root
    /// The detail kind, a `DetailPanelKinds.DetailPanelKind`.
    required property int kind
    /// The window's state.
    required property MenuBarView menuBar
    default property alias card: holder.data
    readonly property bool selected: menuBar !== null && menuBar.dashboard.hasSelectedDetail
                                     && menuBar.dashboard.selectedDetail === kind

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: parent ? (parent.width - 8) / 2 : 200
    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = holder }
    }

    Canvas {
        id: outline
        objectName: "selectionOutline"
        readonly property real glow: 8
        x: -glow
        y: -glow
        width: root.width + 2 * glow
        height: root.height + 2 * glow
        opacity: root.selected ? 1 : 0
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        // Painted only while shown: the canvas blurs its glow pixel by pixel, which costs more
        // than everything else an opening window draws, and most tiles are never selected.
        onWidthChanged: if (visible) requestPaint()
        onHeightChanged: if (visible) requestPaint()
        onVisibleChanged: if (visible) requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const a = DashboardPalette.accent
            ctx.shadowColor = Qt.rgba(a.r, a.g, a.b, 0.7)
            ctx.shadowBlur = glow
            ctx.strokeStyle = a
            ctx.lineWidth = 2
            ctx.beginPath()
            ctx.roundedRect(glow + 1, glow + 1, root.width - 2, root.height - 2, 10, 10)
            ctx.stroke()
        }
    }

    TapHandler {
        onTapped: root.menuBar.dashboard.tapDetailTile(root.kind)
    }
}
