import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The frame the processor, memory, battery and disk cards share: a header (symbol, title,
// optional trailing value, optional capsule button or a spinner while busy) over a ring gauge
// and the card's own body, on a frosted rounded tile 104 pt high with a gradient border, a
// shadow and the hover effect. Optional texts are absent while empty; the button
// shows when `actionTitle` is present and `hasAction` is set. The header's texts keep to the
// card's width in every language (`CardPresenters.cardHeader`): they shrink together, then the
// trailing value and last the title are cut, each keeping its full text as the tooltip.
Item {
    id: root
    property string icon
    property string title
    property color accent: DashboardPalette.accent
    /// None while empty.
    property string trailingValue
    property color trailingValueColor: SystemColors.secondaryLabel
    /// No button while empty.
    property string actionTitle
    property bool isActionLoading: false
    property bool hasAction: false
    signal action()
    property real ringValue: 0
    /// The ring's centred label; none while empty.
    property string ringLabel
    default property alias bodyContent: body.data

    readonly property bool hasTrailingValue: trailingValue !== ""
    readonly property bool hasActionTitle: actionTitle !== ""
    readonly property cardHeaderFit headerFit: CardPresenters.cardHeader(root.title, root.trailingValue,
                                                                root.hasAction ? root.actionTitle : "",
                                                                root.isActionLoading, root.fittedWidth - 2 * 11)
    // The width the header's fit is computed for: the card's, once the layouts have placed it.
    // A grid passes its cards through passing widths (0 among them) while it lays itself out,
    // and a row does not lay itself out again for a change made during that pass, so a fit
    // computed then would leave the trailing value with no room for good.
    property real fittedWidth: implicitWidth
    onWidthChanged: fittedWidthSettles.restart()
    Timer {
        id: fittedWidthSettles
        interval: 0
        onTriggered: root.fittedWidth = root.width
    }

    Layout.fillWidth: true
    implicitWidth: 200
    implicitHeight: 104

    SoftShadow {
        target: hover
        cornerRadius: 11
        blur: 14
        offsetY: 6
        color: Qt.rgba(0, 0, 0, 0.34)
    }

    GlassHover {
        id: hover
        anchors.fill: parent
        cornerRadius: 11

        Item {
            UltraThinMaterial {
                anchors.fill: parent
                radius: 11
            }
            Rectangle {
                anchors.fill: parent
                radius: 11
                color: DashboardPalette.tileFill
            }

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: 11
                spacing: 6

                // Its width is the card's without the padding, which the header's fit is computed
                // from: a layout does not lay itself out again for changes it causes itself.
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 7
                    SymbolIcon {
                        Layout.preferredWidth: 17
                        name: root.icon
                        size: 13
                        color: root.accent
                    }
                    Text {
                        objectName: "title"
                        Layout.fillWidth: true
                        Layout.minimumWidth: 0
                        text: root.title
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(root.headerFit.titlePoints)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                        FullTextToolTip {}
                    }
                    Text {
                        objectName: "trailingValue"
                        Layout.leftMargin: 4
                        Layout.preferredWidth: Math.min(implicitWidth, root.headerFit.trailingWidth)
                        visible: root.hasTrailingValue
                        text: root.hasTrailingValue ? root.trailingValue : ""
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(root.headerFit.trailingPoints)
                        font.weight: Font.DemiBold
                        color: root.trailingValueColor
                        FullTextToolTip {}
                    }
                    SmallSpinner {
                        objectName: "actionSpinner"
                        visible: root.isActionLoading
                        implicitWidth: 14
                        implicitHeight: 14
                    }
                    PlainButton {
                        objectName: "actionButton"
                        visible: !root.isActionLoading && root.hasActionTitle && root.hasAction
                        onClicked: root.action()
                        Rectangle {
                            implicitWidth: actionText.implicitWidth + 18
                            implicitHeight: actionText.implicitHeight + 6
                            radius: height / 2
                            color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.16)
                            border.width: 0.5
                            border.color: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.4)
                            Text {
                                id: actionText
                                anchors.centerIn: parent
                                text: root.hasActionTitle ? root.actionTitle : ""
                                font.pointSize: LiquidGlassTypography.size(root.headerFit.actionPoints)
                                font.weight: Font.DemiBold
                                color: root.accent
                            }
                        }
                    }
                }

                RowLayout {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    spacing: 10
                    RingGauge {
                        objectName: "ring"
                        Layout.alignment: Qt.AlignVCenter
                        value: root.ringValue
                        accent: root.accent
                        label: root.ringLabel
                        size: 40
                        // Each sample shows at once: a glide per sample draws frames all the time.
                        glidesToChanges: false
                    }
                    Item {
                        id: body
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        Layout.minimumWidth: 0
                        onChildrenChanged: {
                            for (let i = 0; i < children.length; ++i) {
                                children[i].anchors.left = body.left
                                children[i].anchors.right = body.right
                                children[i].anchors.verticalCenter = body.verticalCenter
                            }
                        }
                    }
                }
            }

            GradientBorder {
                anchors.fill: parent
                radius: 11
                lineWidth: 0.6
                stops: [Qt.rgba(1, 1, 1, 0.30), Qt.rgba(1, 1, 1, 0.12), Qt.rgba(1, 1, 1, 0.06)]
            }
        }
    }
}
