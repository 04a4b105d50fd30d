import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The ransomware indicators of the last audit, one red row each, or the clean card with how
// many files the audit looked at. Its header button runs the audit again (no progress shows;
// the controller raises the alert when the new result holds indicators).
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubRansomwareSection section: PrivacyHubSystemPresenters.ransomwareSection(
                                       controller ? controller.system.ransomwareAuditResult : noResult)
    /// What shows without a controller: no check yet.
    property guardRansomwareAudit noResult

    spacing: 10

    HubSectionHeaderCard {
        objectName: "ransomwareHeader"
        title: Texts.text.guardRansomwareTitle
        subtitle: Texts.text.guardRansomwareSubtitle
        buttonIcon: "radar"
        buttonText: Texts.text.guardRansomwareScan
        onAction: root.controller.system.runRansomwareCheck()
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: ransomwareRows.count > 0
        Repeater {
            id: ransomwareRows
            model: root.section.rows
            delegate: HubThreatRow {
                required property privacyHubRansomwareRow modelData
                width: parent ? parent.width : 0
                objectName: "ransomwareRow"
                icon: "lock.trianglebadge.exclamationmark.fill"
                iconSize: 14
                iconBoxWidth: 18
                title: modelData.fileName
                titleSize: 11
                label: modelData.indicatorLabel
                details: modelData.details
                detailsSize: 9
            }
        }
    }

    HubCleanCard {
        objectName: "ransomwareCleanCard"
        visible: root.section.showsCleanCard
        icon: "lock.shield.fill"
        iconColor: SystemColors.green
        text: Texts.text.guardRansomwareClean
        detail: root.section.scannedText
    }
}
