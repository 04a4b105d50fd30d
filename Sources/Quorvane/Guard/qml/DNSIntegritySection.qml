import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The last network-integrity audit: the state of /etc/hosts and the resolver count with the
// flush button (disabled, with a spinner, while a flush runs), the configured resolvers, then
// one card per threat or the clean card. The controller audits; this section only flushes.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubDnsSection section: controller
        ? PrivacyHubPresenters.dnsIntegritySection(controller.network.networkIntegrityReport, controller.network.isFlushingDNS)
        : PrivacyHubPresenters.dnsIntegritySection(noReport, false)
    /// What shows without a controller: no check yet.
    property guardNetworkIntegrity noReport

    spacing: 10

    Rectangle {
        objectName: "dnsSummary"
        Layout.fillWidth: true
        implicitHeight: summary.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.02)
        RowLayout {
            id: summary
            anchors.fill: parent
            anchors.margins: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.guardDNSTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "dnsStatusLine"
                    visible: root.section.hasStatusLine
                    Layout.fillWidth: true
                    text: root.section.statusLine
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                id: flush
                objectName: "flushDNSButton"
                enabled: !root.section.isFlushing
                onClicked: root.controller.network.flushDNSCache()
                Rectangle {
                    implicitWidth: flushRow.implicitWidth + 20
                    implicitHeight: flushRow.implicitHeight + 10
                    radius: height / 2
                    color: "white"
                    opacity: flush.enabled ? 1 : 0.6
                    Row {
                        id: flushRow
                        anchors.centerIn: parent
                        spacing: 4
                        SmallSpinner {
                            objectName: "flushSpinner"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: root.section.isFlushing
                            width: 11
                            height: 11
                            color: "black"
                        }
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            visible: !root.section.isFlushing
                            name: "arrow.triangle.2.circlepath"
                            size: 9.5
                            color: "black"
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.text.guardDNSFlush
                            textFormat: Text.PlainText
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Bold
                            color: "black"
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        objectName: "resolverList"
        visible: root.section.showsResolvers
        Layout.fillWidth: true
        spacing: 4
        Text {
            text: Texts.text.guardDNSResolvers
            textFormat: Text.PlainText
            font.pointSize: LiquidGlassTypography.size(9)
            font.weight: Font.Bold
            color: SystemColors.secondaryLabel
        }
        // One row that does not wrap; a long list is cut at the section's edge.
        Item {
            Layout.fillWidth: true
            implicitHeight: chips.implicitHeight
            clip: true
            Row {
                id: chips
                spacing: 6
                Repeater {
                    model: root.section.resolvers
                    delegate: HubCapsuleText {
                        required property string modelData
                        objectName: "resolverChip"
                        icon: "server.rack"
                        text: modelData
                        monospaced: true
                        textSize: 9
                        textColor: DashboardPalette.accent
                        fill: Qt.rgba(1, 1, 1, 0.04)
                        horizontalPadding: 6
                        verticalPadding: 3
                    }
                }
            }
        }
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: threatRows.count > 0
        Repeater {
            id: threatRows
            model: PrivacyHubDNSThreatRows { records: root.section.threats }
            delegate: HubThreatRow {
                required property privacyHubDnsThreat record
                width: parent ? parent.width : 0
                objectName: "dnsThreatCard"
                icon: "exclamationmark.octagon.fill"
                title: record.title
                titleSize: 10
                label: record.severity.text
                details: record.details
            }
        }
    }

    HubCleanCard {
        objectName: "dnsCleanCard"
        visible: root.section.showsCleanCard
        icon: "globe.badge.shield.checkmark"
        iconColor: SystemColors.green
        text: Texts.text.guardDNSClean
    }
}
