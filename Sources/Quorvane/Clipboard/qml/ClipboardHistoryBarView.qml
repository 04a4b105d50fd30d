import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix.DesignSystem
import Zelvix
import "qrc:/zelvix/designsystem"

// The clipboard strip's content: a header (title, count, pin, Clear, close) over one
// row of cards, newest on the left, on a frosted rounded background. It reports the
// pointer through `hoverReported` (a pinned strip always reports it inside) and asks
// to close through `dismissRequested`.
Item {
    id: root
    objectName: "clipboardHistoryBar"

    property real cornerRadius: 18
    property ClipboardHistoryListModel store: null
    property bool isPinned: false
    readonly property int entryCount: store ? store.count : 0

    signal dismissRequested()
    signal hoverReported(bool isInside)

    implicitWidth: 760
    implicitHeight: 138


    onIsPinnedChanged: root.hoverReported(root.isPinned)

    HoverHandler {
        onHoveredChanged: root.hoverReported(hovered ? true : root.isPinned)
    }

    Shortcut {
        sequence: "Escape"
        context: Qt.WindowShortcut
        onActivated: root.dismissRequested()
    }

    // glassBackground: a light material under a white sheen, with a bright upper edge.
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        color: Qt.rgba(0.93, 0.94, 0.96, 0.90)
    }
    Rectangle {
        anchors.fill: parent
        radius: root.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.55) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.26) }
        }
    }
    GradientBorder {
        anchors.fill: parent
        radius: root.cornerRadius
        lineWidth: 1
        stops: [Qt.rgba(1, 1, 1, 0.9), Qt.rgba(1, 1, 1, 0.32)]
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 7

        // header
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 11
            spacing: 8

            Text {
                text: Texts.text.clipboardHistoryTitle
                font.pointSize: LiquidGlassTypography.size(11)
                font.bold: true
                font.letterSpacing: 0.6
                color: Qt.rgba(0, 0, 0, 0.55)
            }
            Rectangle {
                objectName: "countBadge"
                visible: root.entryCount > 0
                implicitWidth: badgeText.implicitWidth + 10
                implicitHeight: badgeText.implicitHeight + 3
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.07)
                Text {
                    id: badgeText
                    anchors.centerIn: parent
                    text: root.entryCount
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    font.bold: true
                    color: Qt.rgba(0, 0, 0, 0.5)
                }
            }
            Item {
                Layout.fillWidth: true
            }
            ClipboardSymbol {
                objectName: "pinButton"
                name: root.isPinned ? "pin.fill" : "pin"
                size: 10.5
                color: root.isPinned ? DashboardPalette.accent : Qt.rgba(0, 0, 0, 0.45)
                onClicked: root.isPinned = !root.isPinned
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.clipboardHistoryPin
            }
            Text {
                objectName: "clearButton"
                visible: root.entryCount > 0
                text: Texts.text.clipboardHistoryClear
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: Qt.rgba(0, 0, 0, 0.5)
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -3
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.store.clear()
                }
            }
            ClipboardSymbol {
                objectName: "closeButton"
                name: "xmark"
                size: 10
                color: Qt.rgba(0, 0, 0, 0.45)
                onClicked: root.dismissRequested()
            }
        }

        // content
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "emptyText"
                visible: root.entryCount === 0
                anchors.centerIn: parent
                text: Texts.text.clipboardHistoryEmpty
                font.pointSize: LiquidGlassTypography.size(12)
                color: Qt.rgba(0, 0, 0, 0.45)
            }

            ListView {
                id: cards
                objectName: "cardList"
                visible: root.entryCount > 0
                anchors.fill: parent
                anchors.bottomMargin: 13
                orientation: ListView.Horizontal
                spacing: 8
                leftMargin: 14
                rightMargin: 14
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: root.store
                delegate: Item {
                    required property int index
                    required property string preview
                    required property string timeText
                    required property int characterCount
                    width: card.implicitWidth
                    height: cards.height  // qmllint disable unqualified

                    ClipboardEntryCard {
                        id: card
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        preview: parent.preview
                        timeText: parent.timeText
                        characterCountText: Texts.format(Texts.text.clipboardCharCount, [parent.characterCount])
                        onPicked: {
                            const pinned = root.isPinned
                            root.store.pick(parent.index)
                            if (!pinned)
                                root.dismissRequested()
                        }
                        onDeleteRequested: root.store.remove(parent.index)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
