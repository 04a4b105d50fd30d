import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One privacy grant: the service's symbol, the client (one line) with "PODEJRZANA" when the
// audit suspects it, the service and the audit's reason; at the end the signature verdict and
// the settings and reset buttons. The reset is left out for a client the tool could not name
// alone.
Rectangle {
    id: root
    /// The presenter's grant row.
    property privacyHubGrantRow row
    /// Whether the desktop has a settings program for the settings button to open.
    property bool showsSettings: false
    signal openSettings()
    signal reset()

    readonly property color red: SystemColors.red
    objectName: "grantRow"
    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 16
    radius: 9
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: row.isSuspicious ? Qt.rgba(red.r, red.g, red.b, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 16
            implicitHeight: 16
            SymbolIcon {
                anchors.centerIn: parent
                name: root.row.icon
                size: 11
                color: root.row.iconColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "grantClient"
                    // The client as the permission store names it: a bundle id or a path.
                    readonly property bool elidable: true
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.row.clientIdentifier
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                HubCapsuleText {
                    objectName: "suspiciousBadge"
                    visible: root.row.isSuspicious
                    text: Texts.text.guardSuspiciousBadge
                    textSize: 7.5
                    weight: Font.Black
                    textColor: "white"
                    fill: root.red
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                Layout.fillWidth: true
                text: root.row.serviceLabel
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(9)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "grantReason"
                visible: root.row.hasReason
                Layout.fillWidth: true
                text: root.row.reason
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.9)
            }
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            spacing: 4
            HubSignatureLabel {
                objectName: "grantSignature"
                Layout.alignment: Qt.AlignRight
                label: root.row.signature
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 4
                GuardCapsuleButton {
                    objectName: "settingsButton"
                    visible: root.showsSettings
                    text: Texts.text.guardTabSettings
                    textSize: 8
                    weight: Font.Medium
                    textColor: SystemColors.secondaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.04)
                    horizontalPadding: 5
                    verticalPadding: 2
                    onClicked: root.openSettings()
                }
                GuardCapsuleButton {
                    objectName: "resetButton"
                    visible: root.row.canReset
                    text: Texts.text.guardRevoke
                    textSize: 8
                    textColor: root.row.isSuspicious ? "white" : "black"
                    fill: root.row.isSuspicious ? root.red : "white"
                    horizontalPadding: 6
                    verticalPadding: 2
                    onClicked: root.reset()
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: Texts.text.guardRevokeHelp
                }
            }
        }
    }
}
