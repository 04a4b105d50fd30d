import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The keep-rule menu: its label names the chosen rule; the entries list every rule, the chosen
// one with a check mark. Choosing an entry chooses and applies that rule.
PlainButton {
    id: root
    property list<duplicateRuleEntry> rules
    property string title
    /// A `DuplicateAutoSelectRules.DuplicateAutoSelectRule`.
    signal chosen(int rule)

    objectName: "ruleMenuButton"
    onClicked: menu.opened ? menu.close() : menu.open()

    Rectangle {
        implicitWidth: label.implicitWidth + 16
        implicitHeight: label.implicitHeight + 8
        radius: height / 2
        color: Qt.rgba(1, 1, 1, 0.06)
        border.width: 1
        border.color: Colors.withAlpha(DashboardPalette.accent, 0.35)
        RowLayout {
            id: label
            anchors.centerIn: parent
            spacing: 4
            SymbolIcon { name: "wand.and.stars"; size: 10; color: DashboardPalette.accent }
            Text {
                objectName: "ruleMenuTitle"
                text: root.title
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Medium
                color: SystemColors.primaryLabel
            }
            SymbolIcon { name: "chevron.down"; size: 7; color: SystemColors.secondaryLabel }
        }
    }

    Popup {
        id: menu
        objectName: "ruleMenu"
        y: root.height + 4
        padding: 4
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        background: Rectangle {
            radius: 8
            color: DashboardPalette.cardFill
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.14)
        }
        contentItem: Column {
            spacing: 0
            Repeater {
                model: root.rules
                delegate: PlainButton {
                    id: entry
                    required property duplicateRuleEntry modelData
                    objectName: "ruleEntry_" + modelData.name
                    onClicked: {
                        menu.close()  // qmllint disable unqualified
                        root.chosen(modelData.rule)
                    }
                    Rectangle {
                        implicitWidth: entryRow.implicitWidth + 16
                        implicitHeight: entryRow.implicitHeight + 8
                        radius: 5
                        color: entry.hovered ? Qt.rgba(1, 1, 1, 0.08) : "transparent"
                        RowLayout {
                            id: entryRow
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Item {
                                implicitWidth: 10
                                implicitHeight: 10
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    visible: entry.modelData.selected
                                    name: "checkmark"
                                    size: 9
                                    color: SystemColors.primaryLabel
                                }
                            }
                            Text {
                                text: entry.modelData.title
                                font.pointSize: LiquidGlassTypography.size(11)
                                color: SystemColors.primaryLabel
                            }
                        }
                    }
                }
            }
        }
    }
}
