import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects
import Zelvix

// The clipboard strip's content: a header (title, count, pin, Clear, close) over one
// row of cards, newest on the left, on a frosted rounded background. It reports the
// pointer through `hoverReported` (a pinned strip always reports it inside) and asks
// to close through `dismissRequested`.
Item {
    id: root
    objectName: "clipboardHistoryBar"

    property real cornerRadius: 18
    /// The history (a ClipboardHistoryListModel).
    property var store: null
    property bool isPinned: false
    readonly property int entryCount: store ? store.count : 0
    readonly property color accent: "#408cfa"

    signal dismissRequested()
    signal hoverReported(bool isInside)

    implicitWidth: 760
    implicitHeight: 138

    /// The font point size that draws text `size` device-independent pixels tall.
    function points(size) {
        return size * 72 / (Screen.logicalPixelDensity * 25.4)
    }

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
    Rectangle {
        id: borderGradient
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            GradientStop { position: 0.0; color: Qt.rgba(1, 1, 1, 0.9) }
            GradientStop { position: 1.0; color: Qt.rgba(1, 1, 1, 0.32) }
        }
    }
    Rectangle {
        id: borderShape
        anchors.fill: parent
        visible: false
        radius: root.cornerRadius
        color: "transparent"
        border.width: 1
        border.color: "black"
    }
    OpacityMask {
        anchors.fill: parent
        source: borderGradient
        maskSource: borderShape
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
                font.pointSize: root.points(11)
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
                    font.pointSize: root.points(9.5)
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
                color: root.isPinned ? root.accent : Qt.rgba(0, 0, 0, 0.45)
                onClicked: root.isPinned = !root.isPinned
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.clipboardHistoryPin
            }
            Text {
                objectName: "clearButton"
                visible: root.entryCount > 0
                text: Texts.text.clipboardHistoryClear
                font.pointSize: root.points(10.5)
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
                font.pointSize: root.points(12)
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
                    height: cards.height

                    ClipboardEntryCard {
                        id: card
                        anchors.verticalCenter: parent.verticalCenter
                        width: implicitWidth
                        height: implicitHeight
                        preview: parent.preview
                        timeText: parent.timeText
                        characterCountText: Texts.format(Texts.text.clipboardCharCount, [parent.characterCount])
                        accent: root.accent
                        onPicked: {
                            const pinned = root.isPinned
                            root.store.pick(parent.index)
                            if (!pinned)
                                root.dismissRequested()
                        }
                        onDeleteRequested: root.store.remove(parent.index)
                    }
                }
            }
        }
    }
}
