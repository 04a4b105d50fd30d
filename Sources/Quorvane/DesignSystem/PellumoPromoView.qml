import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// The dismissible card recommending the sister photo product. It stands in a named `slot`
// ("diskScan", "tools", "apps", "settings", "duplicates"); once closed in a slot, every card of
// that slot is gone for good, because the settings store keeps the closed slots. `subtitleKey`
// names the text of the second line.
Item {
    id: root
    property string slot: "diskScan"
    property string subtitleKey: "pellumoSubtitle"

    readonly property bool dismissed: slotState.dismissed

    Layout.fillWidth: true
    implicitWidth: row.implicitWidth + 16
    implicitHeight: (row.implicitHeight + 16) * presence
    opacity: presence
    visible: presence > 0
    clip: true

    // 1 while shown, 0 once closed. The removal is the platform's default fade, inside a
    // 0.2 s ease-out animation.
    property real presence: dismissed ? 0 : 1
    Behavior on presence {
        NumberAnimation { duration: 200; easing.type: Easing.OutQuad }
    }

    PellumoPromoSlotState {
        id: slotState
        slot: root.slot
    }

    Item {
        id: row
        x: 8
        y: 8
        width: root.width - 16
        implicitWidth: link.implicitWidth + 10 + closeButton.implicitWidth
        implicitHeight: Math.max(link.implicitHeight, closeButton.implicitHeight)
        height: implicitHeight

        PlainButton {
            id: link
            objectName: "promoLink"
            width: row.width - 10 - closeButton.width
            implicitWidth: 26 + 10 + Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + 14 + 10
            implicitHeight: Math.max(26, texts.height)
            anchors.verticalCenter: parent.verticalCenter
            onClicked: slotState.openDestination()

            Item {
                IconBadge {
                    anchors.verticalCenter: parent.verticalCenter
                    systemImage: "photo.stack"
                    tint: SystemColors.pink
                    size: 26
                }
                Column {
                    id: texts
                    x: 26 + 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: link.width - x - 4 - 10 - 10
                    spacing: 1
                    Text {
                        id: titleText
                        width: parent.width
                        text: Texts.text.pellumoTitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(12)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        id: subtitleText
                        objectName: "promoSubtitle"
                        width: parent.width
                        text: Texts.text[root.subtitleKey] || ""
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.secondaryLabel
                    }
                }
                SymbolIcon {
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow.up.right"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
            }
        }

        PlainButton {
            id: closeButton
            objectName: "promoClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: slotState.dismiss()
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: Texts.text.promoDismiss

            Item {
                implicitWidth: 9.5 + 8
                implicitHeight: 9.5 + 8
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 9.5
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: "transparent"
        border.width: 1
        border.color: DashboardPalette.cardStroke
    }
}
