import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The quick menu of all thirteen modules: a round button that opens one part per group, headed
// by the group's title, listing its sections by their full titles and symbols; the shown
// section carries a check mark while the overview is closed. Titles are plain texts, so their
// " & " never turns into a shortcut mark.
PrivacyHubRoundButton {
    id: root
    /// The hub's navigation state (`GuardPrivacyNetworkState`).
    property GuardPrivacyNetworkState hub
    /// Whether the menu is open (the screenshot run opens it).
    property alias menuVisible: menu.visible

    objectName: "quickMenuButton"
    symbol: "ellipsis.circle"
    helpText: Texts.text.guardQuickMenuHelp
    onClicked: menu.opened ? menu.close() : menu.open()

    Popup {
        id: menu
        objectName: "quickMenu"
        y: root.height + 4
        x: root.width - width
        width: 230
        padding: 6
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent

        background: Rectangle {
            radius: 8
            color: DashboardPalette.cardFill
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
        }

        contentItem: Column {
            spacing: 2
            Repeater {
                model: GuardRecordRows { records: root.hub ? root.hub.menuParts : [] }
                delegate: Column {
                    id: part
                    required property privacyHubGroup record
                    required property int index
                    width: parent.width
                    Divider {
                        visible: part.index > 0
                        width: parent.width
                        height: 1
                        color: Qt.rgba(1, 1, 1, 0.08)
                    }
                    Text {
                        objectName: "menuPartTitle_" + part.record.name
                        leftPadding: 8
                        topPadding: part.index > 0 ? 5 : 2
                        bottomPadding: 3
                        text: part.record.title
                        textFormat: Text.PlainText
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.DemiBold
                        color: SystemColors.secondaryLabel
                    }
                    Repeater {
                        model: GuardRecordRows { records: part.record.sections }
                        delegate: Rectangle {
                            id: entry
                            required property privacyHubSection record
                            objectName: "menuItem_" + entry.record.name
                            width: part.width // qmllint disable unqualified
                            height: 24
                            radius: 5
                            color: hover.containsMouse ? DashboardPalette.accent : "transparent"
                            readonly property color ink: hover.containsMouse ? "white" : SystemColors.primaryLabel

                            RowLayout {
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 7
                                SymbolIcon {
                                    name: entry.record.icon
                                    size: 10.5
                                    color: entry.ink
                                }
                                Text {
                                    objectName: "menuItemTitle"
                                    Layout.fillWidth: true
                                    text: entry.record.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(11.5)
                                    color: entry.ink
                                }
                                SymbolIcon {
                                    objectName: "menuCheckmark"
                                    visible: entry.record.selected
                                    name: "checkmark"
                                    size: 10
                                    color: entry.ink
                                }
                            }
                            MouseArea {
                                id: hover
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    menu.close() // qmllint disable unqualified
                                    root.hub.selectSection(entry.record.section)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
