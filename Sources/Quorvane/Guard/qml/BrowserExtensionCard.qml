import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One browser extension: the browser's symbol, name, version, browser and suspicion, its
// description (at most two lines), the permissions it asks for (four chips, then "+n") led by
// "<all_urls>" when it reaches every page, the scanner's reasons, and the reveal button. Every
// text from the manifest is shown as plain text.
GuardCard {
    id: root
    /// The presenter's card.
    property privacyHubExtensionCard card
    signal reveal()

    readonly property color red: SystemColors.red
    readonly property color orange: SystemColors.orange
    objectName: "extensionCard"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: card.isSuspicious ? Qt.rgba(red.r, red.g, red.b, 0.4) : DashboardPalette.cardStroke

    ColumnLayout {
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon {
                    anchors.centerIn: parent
                    name: root.card.icon
                    size: 12
                    color: root.card.iconColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5
                    Text {
                        objectName: "extensionName"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: root.card.name
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                        FullTextToolTip {}
                    }
                    Text {
                        text: root.card.versionText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: SystemColors.secondaryLabel
                    }
                    HubCapsuleText {
                        text: root.card.browserLabel
                        textSize: 7.5
                        weight: Font.Bold
                        textColor: DashboardPalette.accent
                        fill: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.12)
                    }
                    HubCapsuleText {
                        objectName: "suspiciousBadge"
                        visible: root.card.isSuspicious
                        text: Texts.text.guardSuspiciousBadge
                        textSize: 7.5
                        weight: Font.Black
                        textColor: "white"
                        fill: root.red
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    objectName: "extensionDescription"
                    visible: root.card.hasDescription
                    Layout.fillWidth: true
                    text: root.card.description
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "revealButton"
                Layout.alignment: Qt.AlignTop
                onClicked: root.reveal()
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardExtensionRevealHelp
                Rectangle {
                    implicitWidth: 20
                    implicitHeight: 20
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.05)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "magnifyingglass"
                        size: 10
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }

        Flow {
            objectName: "permissionRow"
            visible: root.card.showsPermissionRow
            Layout.fillWidth: true
            spacing: 4
            HubCapsuleText {
                objectName: "fullWebAccessChip"
                visible: root.card.hasFullWebAccess
                icon: "exclamationmark.triangle.fill"
                text: "<all_urls>"
                textSize: 8
                weight: Font.Bold
                textColor: root.orange
                fill: Qt.rgba(root.orange.r, root.orange.g, root.orange.b, 0.12)
                horizontalPadding: 5
                verticalPadding: 1.5
            }
            Repeater {
                model: root.card.permissionChips
                delegate: HubCapsuleText {
                    required property string modelData
                    objectName: "permissionChip"
                    text: modelData
                    textSize: 8
                    monospaced: true
                }
            }
            Text {
                objectName: "morePermissions"
                visible: root.card.hasMorePermissionsText
                text: root.card.morePermissionsText
                font.pointSize: LiquidGlassTypography.size(8)
                color: SystemColors.secondaryLabel
            }
        }

        Column {
            visible: root.card.reasons.length > 0
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 2
            Repeater {
                model: root.card.reasons
                delegate: RowLayout {
                    id: reasonRow
                    required property string modelData
                    width: parent ? parent.width : 0
                    spacing: 4
                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        name: "exclamationmark.circle.fill"
                        size: 7.5
                        color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.9)
                    }
                    Text {
                        objectName: "extensionReason"
                        Layout.fillWidth: true
                        text: reasonRow.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.9)
                    }
                }
            }
        }
    }
}
