import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The blocked hosts: the header with "Dodaj", the note, the add row while open (a field and
// the block button; Return does nothing), then one row per host with its unblock button, or
// "Brak zablokowanych hostów". Every change asks for an administrator's authorisation.
ColumnLayout {
    id: root
    /// The section's `BlockedHostsState`.
    property BlockedHostsState hosts

    readonly property color red: SystemColors.red
    readonly property color accent: DashboardPalette.accent
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 5
        SymbolIcon {
            name: "hand.raised.fill"
            size: 10
            color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.8)
        }
        Text {
            objectName: "blockedHostsTitle"
            Layout.fillWidth: true
            text: root.hosts.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        GuardCapsuleButton {
            objectName: "addHostButton"
            symbol: "plus"
            symbolSize: 8
            text: Texts.text.guardBlockedHostsAdd
            textSize: 9
            textColor: root.accent
            fill: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.1)
            borderColor: Qt.rgba(root.accent.r, root.accent.g, root.accent.b, 0.3)
            borderWidth: 1
            horizontalPadding: 7
            verticalPadding: 3
            spacing: 3
            onClicked: root.hosts.toggleAddHostField()
        }
    }

    Text {
        Layout.fillWidth: true
        text: Texts.text.guardBlockedHostsExplanation
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: SystemColors.secondaryLabel
    }

    RowLayout {
        objectName: "addHostRow"
        visible: root.hosts.showAddHostField
        Layout.fillWidth: true
        spacing: 6
        opacity: visible ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: field.implicitHeight + 8
            radius: 6
            color: Qt.rgba(1, 1, 1, 0.05)
            border.width: 1
            border.color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.3)
            TextInput {
                id: field
                objectName: "hostField"
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                text: root.hosts.newHostEntry
                onTextEdited: root.hosts.newHostEntry = text
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(9)
                color: SystemColors.primaryLabel
                selectByMouse: true
                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: field.text.length === 0
                    text: Texts.text.guardBlockedHostsPlaceholder
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: field.font
                    color: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g, SystemColors.secondaryLabel.b, 0.6)
                }
            }
        }
        HubIconButton {
            objectName: "addHostConfirm"
            symbol: "hand.raised.fill"
            symbolColor: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.8)
            symbolSize: 11
            padding: 2
            fill: "transparent"
            helpText: Texts.text.guardBlockedHostsAddHelp
            onClicked: root.hosts.addEntry()
        }
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: hostRows.count > 0
        Repeater {
            id: hostRows
            model: root.hosts.blockedHosts
            delegate: Rectangle {
                id: blockedHost
                required property string modelData
                objectName: "blockedHostRow"
                width: parent ? parent.width : 0
                implicitHeight: hostRow.implicitHeight + 8
                radius: 6
                color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.04)
                border.width: 1
                border.color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.15)
                RowLayout {
                    id: hostRow
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 4
                    SymbolIcon {
                        name: "hand.raised.fill"
                        size: 9
                        color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.7)
                    }
                    Text {
                        objectName: "blockedHostText"
                        Layout.fillWidth: true
                        text: blockedHost.modelData
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideMiddle
                        font.family: "monospace"
                        font.pointSize: LiquidGlassTypography.size(9)
                        color: SystemColors.secondaryLabel
                    }
                    HubIconButton {
                        objectName: "unblockButton"
                        symbol: "xmark.circle.fill"
                        symbolColor: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.5)
                        symbolSize: 11
                        padding: 1
                        fill: "transparent"
                        helpText: Texts.text.guardBlockedHostsUnblockHelp
                        onClicked: root.hosts.unblockHost(modelData) // qmllint disable unqualified
                    }
                }
            }
        }
    }

    Text {
        objectName: "noBlockedHosts"
        visible: root.hosts.blockedHosts.length === 0
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        text: Texts.text.guardBlockedHostsEmpty
        textFormat: Text.PlainText
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.secondaryLabel
    }
}
