import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The configuration profiles audit the controller ran at its start: once there is a report,
// the summary (how many profiles, device management, the anomaly count) and the three risk
// pills; then one card per suspicious profile, or the clean card. Nothing here runs the audit.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubProfilesSection section: controller
        ? PrivacyHubSystemPresenters.profilesSection(controller.system.profilesReport, controller.system.isLoadingProfiles)
        : PrivacyHubSystemPresenters.profilesSection(noReport, false)
    /// What shows without a controller: no audit yet.
    property guardProfilesReport noReport

    spacing: 10

    Rectangle {
        objectName: "profilesSummary"
        visible: root.section.hasSummary
        Layout.fillWidth: true
        implicitHeight: summaryRow.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.02)
        RowLayout {
            id: summaryRow
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.guardProfilesTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "profilesDetail"
                    Layout.fillWidth: true
                    text: root.section.hasSummary ? root.section.summaryDetailText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: SystemColors.secondaryLabel
                }
            }
            Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: status.color
            }
            Text {
                id: status
                objectName: "profilesStatus"
                Layout.leftMargin: -4
                text: root.section.hasSummary ? root.section.summaryStatusText : ""
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: Font.DemiBold
                color: root.section.hasSummary ? root.section.summaryStatusColor : SystemColors.green
            }
        }
    }

    Flow {
        objectName: "riskPills"
        visible: root.section.pills.length > 0
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: root.section.pills
            delegate: RiskIndicatorPill {
                required property privacyHubRiskPill modelData
                objectName: "riskPill"
                pill: modelData
            }
        }
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: profileCards.count > 0
        Repeater {
            id: profileCards
            model: PrivacyHubProfileCardRows { records: root.section.cards }
            delegate: ConfigurationProfileCard {
                required property privacyHubProfileCard record
                width: parent ? parent.width : 0
                card: record
            }
        }
    }

    HubCleanCard {
        objectName: "profilesCleanCard"
        visible: root.section.showsCleanCard
        icon: "checkmark.shield.fill"
        iconColor: SystemColors.green
        text: root.section.cleanText
    }
}
