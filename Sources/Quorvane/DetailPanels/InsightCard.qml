import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One finding of a detail page on a glass card (corner radius 11, 10 pt inset): an optional
// accent symbol and the small title, the value in the level's colour, a caption of up to two
// lines and, only when both `moreLabel` and `moreAction` are given, a link-style action at the
// trailing edge. A critical card carries a static red glow in its top-trailing corner, which
// lets taps through.
Item {
    id: root
    /// Optional symbol name before the title; absent while empty.
    property string icon
    property string title
    property string value
    property string caption
    /// Optional text of the action; absent while empty.
    property string moreLabel
    /// Optional function the action runs.
    property var moreAction
    /// The severity the value is coloured by.
    property int level: InsightCardLevels.Good

    readonly property insightStyle style: DetailPresenters.insightStyle(level)
    readonly property bool hasIcon: icon !== ""
    readonly property bool hasMoreRow: moreLabel !== "" && typeof moreAction === "function"

    implicitWidth: 180
    implicitHeight: column.implicitHeight

    GlassCard {
        anchors.fill: parent
        cornerRadius: 11

        Column {
            id: column
            padding: 10
            spacing: 6

            Row {
                width: column.width - 20
                spacing: 6
                SymbolIcon {
                    objectName: "insightIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.hasIcon
                    width: 14
                    name: root.hasIcon ? root.icon : ""
                    size: 12
                    color: DashboardPalette.accent
                }
                Text {
                    objectName: "insightTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - (root.hasIcon ? 14 + parent.spacing : 0)
                    text: root.title
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPointSize: LiquidGlassTypography.size(11.5 * 0.85)
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.secondaryLabel
                }
            }
            Text {
                objectName: "insightValue"
                width: column.width - 20
                text: root.value
                maximumLineCount: 1
                elide: Text.ElideRight
                fontSizeMode: Text.HorizontalFit
                minimumPointSize: LiquidGlassTypography.size(14.5 * 0.75)
                font.pointSize: LiquidGlassTypography.size(14.5)
                font.weight: Font.Bold
                color: root.style.valueColor
            }
            Text {
                objectName: "insightCaption"
                width: column.width - 20
                text: root.caption
                wrapMode: Text.Wrap
                maximumLineCount: 4
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
                opacity: 0.85
            }
            Item {
                objectName: "insightMoreRow"
                visible: root.hasMoreRow
                width: column.width - 20
                height: moreButton.implicitHeight

                PlainButton {
                    id: moreButton
                    objectName: "insightMoreButton"
                    anchors.right: parent.right
                    onClicked: root.moreAction() // qmllint disable type

                    Row {
                        spacing: 3
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.hasMoreRow ? root.moreLabel : ""
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: DashboardPalette.accent
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "arrow.up.right"
                            size: 9
                            color: DashboardPalette.accent
                        }
                    }
                }
            }
        }
    }

    Canvas {
        id: glow
        objectName: "insightGlow"
        anchors.fill: parent
        visible: root.style.glow
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onVisibleChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            if (!visible)
                return
            // Drawn only for a critical card, whose value colour is the critical red.
            const red = root.style.valueColor
            const gradient = ctx.createRadialGradient(width, 0, 2, width, 0, 70)
            gradient.addColorStop(0, Qt.rgba(red.r, red.g, red.b, 0.22))
            gradient.addColorStop(1, Qt.rgba(red.r, red.g, red.b, 0))
            ctx.beginPath()
            ctx.roundedRect(0, 0, width, height, 11, 11)
            ctx.clip()
            ctx.fillStyle = gradient
            ctx.fillRect(0, 0, width, height)
        }
    }
}
