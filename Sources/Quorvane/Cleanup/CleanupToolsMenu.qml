pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The menu of all twelve tools: a round button that opens one section per group, each listing
// the group's tabs with their titles and symbols; the current tab carries a check mark.
PlainButton {
    id: root
    /// The hub's view state.
    property DiskScanViewState hub

    objectName: "toolsMenuButton"
    onClicked: menu.opened ? menu.close() : menu.open()
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: Texts.text.cleanupToolsMenuTooltip

    Rectangle {
        implicitWidth: 11 * 1.2 + 10
        implicitHeight: 11 * 1.2 + 10
        radius: width / 2
        color: Qt.rgba(1, 1, 1, 0.05)
        SymbolIcon {
            anchors.centerIn: parent
            name: "ellipsis.circle"
            size: 11
            color: SystemColors.secondaryLabel
        }
    }

    Popup {
        id: menu
        objectName: "toolsMenu"
        y: root.height + 4
        x: root.width - width
        width: 240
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
                model: root.hub ? root.hub.menuSections : []
                delegate: Column {
                    id: section
                    required property cleanupMenuSection modelData
                    required property int index
                    width: parent.width
                    spacing: 0
                    Item {
                        width: parent.width
                        height: section.index > 0 ? 7 : 0
                        Divider {
                            visible: section.index > 0
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Qt.rgba(1, 1, 1, 0.08)
                        }
                    }
                    Text {
                        leftPadding: 8
                        topPadding: 2
                        bottomPadding: 3
                        text: section.modelData.title
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.DemiBold
                        color: SystemColors.secondaryLabel
                    }
                    Repeater {
                        model: section.modelData.items
                        delegate: Rectangle {
                            id: entry
                            required property cleanupMenuItem modelData
                            objectName: "menuItem_" + modelData.name
                            width: section.width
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
                                    name: entry.modelData.icon
                                    size: 10.5
                                    color: entry.ink
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: Texts.text[entry.modelData.titleKey] || ""
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(11.5)
                                    color: entry.ink
                                }
                                SymbolIcon {
                                    objectName: "menuCheckmark"
                                    visible: entry.modelData.checked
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
                                    menu.close()
                                    root.hub.selectTab(entry.modelData.tab)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
