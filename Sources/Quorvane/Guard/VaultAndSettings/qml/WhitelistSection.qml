import QtQuick
import Zelvix
import QtQuick.Controls
import QtQuick.Controls.Basic as Basic
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// "Biała Lista Wyjątków (Allowlist)": the stored paths, each with its remove button, the field
// a path is typed into (stored exactly as typed, and only by the add button) and the module's
// open panel for choosing one file or folder.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings
    /// The Guard module's open panel.
    property DialogPathPicker picker

    title: Texts.text.guardSettingsAllowlistTitle
    icon: "checkmark.circle.fill"
    rowSpacing: 8

    Text {
        text: Texts.text.guardSettingsAllowlistExplanation
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.secondaryLabel
    }

    Item {
        objectName: "whitelistEmpty"
        visible: root.settings.allowlist.whitelistPaths.length === 0
        implicitHeight: emptyText.implicitHeight + 8
        Text {
            id: emptyText
            y: 4
            text: Texts.text.guardSettingsAllowlistEmpty
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.secondaryLabel
        }
    }

    Column {
        visible: root.settings.allowlist.whitelistPaths.length > 0
        spacing: 4
        Repeater {
            model: root.settings.allowlist.whitelistPaths
            Rectangle {
                id: entry
                required property string modelData
                objectName: "whitelistEntry"
                width: parent.width
                implicitHeight: entryRow.implicitHeight + 8
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.03)
                RowLayout {
                    id: entryRow
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon {
                        name: "checkmark.circle"
                        size: 9
                        color: DashboardPalette.accent
                    }
                    Text {
                        objectName: "whitelistPath"
                        Layout.fillWidth: true
                        text: entry.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font.family: "monospace"
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: SystemColors.secondaryLabel
                        FullTextToolTip {}
                    }
                    PlainButton {
                        objectName: "whitelistRemove"
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: Texts.text.guardSettingsAllowlistRemoveHelp
                        onClicked: root.settings.allowlist.removeWhitelistPath(entry.modelData) // qmllint disable unqualified
                        SymbolIcon {
                            name: "xmark.circle.fill"
                            size: 10
                            color: Colors.withAlpha(SystemColors.red, 0.6)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        objectName: "whitelistFieldRow"
        visible: root.settings.allowlist.showAddWhitelistField
        spacing: 6
        Basic.TextField {
            id: field
            objectName: "whitelistField"
            Layout.fillWidth: true
            text: root.settings.allowlist.newWhitelistPath
            onTextEdited: root.settings.allowlist.newWhitelistPath = text
            placeholderText: Texts.text.guardSettingsAllowlistPlaceholder
            placeholderTextColor: Colors.withAlpha(SystemColors.secondaryLabel, 0.7)
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.primaryLabel
            selectByMouse: true
            leftPadding: 8
            rightPadding: 8
            topPadding: 5
            bottomPadding: 5
            background: Rectangle {
                radius: 6
                color: Qt.rgba(1, 1, 1, 0.05)
                border.width: 0.5
                border.color: Colors.withAlpha(DashboardPalette.accent, 0.3)
            }
        }
        PlainButton {
            objectName: "whitelistAdd"
            onClicked: root.settings.allowlist.addTypedWhitelistPath()
            SymbolIcon {
                name: "plus.circle.fill"
                size: 14
                color: DashboardPalette.accent
            }
        }
        PlainButton {
            objectName: "whitelistCancel"
            onClicked: root.settings.allowlist.cancelWhitelistField()
            SymbolIcon {
                name: "xmark.circle"
                size: 14
                color: SystemColors.secondaryLabel
            }
        }
    }

    Row {
        spacing: 8
        GuardCapsuleButton {
            objectName: "whitelistToggleField"
            symbol: "plus"
            text: Texts.text.guardSettingsAllowlistAddPath
            textSize: 9.5
            weight: Font.Medium
            textColor: DashboardPalette.accent
            fill: Colors.withAlpha(DashboardPalette.accent, 0.1)
            borderColor: Colors.withAlpha(DashboardPalette.accent, 0.3)
            borderWidth: 0.5
            horizontalPadding: 8
            verticalPadding: 4
            onClicked: root.settings.allowlist.toggleAddWhitelistField()
        }
        GuardCapsuleButton {
            objectName: "whitelistChoose"
            symbol: "folder.badge.plus"
            text: Texts.text.guardSettingsAllowlistChoose
            textSize: 9.5
            weight: Font.Medium
            textColor: SystemColors.secondaryLabel
            fill: Qt.rgba(1, 1, 1, 0.04)
            borderColor: Qt.rgba(1, 1, 1, 0.08)
            borderWidth: 0.5
            horizontalPadding: 8
            verticalPadding: 4
            onClicked: root.settings.allowlist.chooseWhitelistPath(root.picker)
        }
    }
}
