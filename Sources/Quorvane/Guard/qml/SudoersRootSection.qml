import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The verdict of the last sudo rules and privileged helpers audit: one red row per problem
// of a report that is not compliant (its suspicious helpers when the rule files have none),
// else the card saying the configuration is safe. The header button audits again, without
// progress or message.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubSudoersSection section: PrivacyHubSystemPresenters.sudoersSection(controller ? controller.system.sudoersReport
                                                                                        : noReport)
    /// What shows without a controller: no audit yet.
    property guardSudoersReport noReport

    spacing: 10

    HubSectionHeaderCard {
        objectName: "sudoersHeader"
        title: Texts.text.guardSudoersTitle
        subtitle: Texts.text.guardSudoersSubtitle
        buttonIcon: "key.fill"
        buttonText: Texts.text.guardSudoersCheck
        onAction: root.controller.system.refreshSudoersAudit()
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: sudoersRows.count > 0
        Repeater {
            id: sudoersRows
            model: root.section.rows
            delegate: HubThreatRow {
                required property privacyHubSudoersRow modelData
                width: parent ? parent.width : 0
                objectName: "sudoersRow"
                icon: "exclamationmark.octagon.fill"
                title: modelData.issue
                details: modelData.details
            }
        }
    }

    HubCleanCard {
        objectName: "sudoersCompliantCard"
        visible: root.section.showsCompliantCard
        icon: "shield.lefthalf.filled.badge.checkmark"
        iconColor: SystemColors.green
        text: Texts.text.guardSudoersClean
    }
}
