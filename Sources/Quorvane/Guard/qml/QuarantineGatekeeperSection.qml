import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The downloaded files that still carry the download-quarantine mark, one card each, or the
// clean card; the header audits again. "Odblokuj" asks first (`QuarantineMarkRemover` holds
// the question); once confirmed it lifts the file's mark through the quarantine auditor, and
// only when that worked is the audit asked again, whose new list no longer holds the file. A
// removal that fails changes nothing and says nothing.
Item {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property list<privacyHubQuarantineCard> cards: controller
        ? PrivacyHubSystemPresenters.quarantineFileCards(controller.system.quarantineAuditItems) : []

    implicitWidth: column.implicitWidth
    implicitHeight: Math.max(column.implicitHeight, QuarantineMarkRemover.isAsking ? unblockQuestion.panelHeight : 0)

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 10

        HubSectionHeaderCard {
            objectName: "quarantineHeader"
            title: Texts.text.guardGatekeeperTitle
            subtitle: Texts.text.guardGatekeeperSubtitle
            buttonIcon: "arrow.triangle.2.circlepath"
            buttonText: Texts.text.guardGatekeeperScan
            onAction: root.controller.system.refreshQuarantineAudit()
        }

        Column {
            Layout.fillWidth: true
            spacing: column.spacing
            visible: quarantineCards.count > 0
            Repeater {
                id: quarantineCards
                model: PrivacyHubQuarantineCardRows { records: root.cards }
                delegate: QuarantineFileCard {
                    required property privacyHubQuarantineCard record
                    width: parent ? parent.width : 0
                    card: record
                    onUnblock: QuarantineMarkRemover.ask(record.fileUrl, record.fileName)
                }
            }
        }

        HubCleanCard {
            objectName: "quarantineCleanCard"
            visible: root.cards.length === 0
            icon: "checkmark.seal.fill"
            iconColor: SystemColors.green
            text: Texts.text.guardGatekeeperClean
        }
    }

    ConfirmationAlert {
        id: unblockQuestion
        objectName: "unblockConfirmation"
        visible: QuarantineMarkRemover.isAsking
        title: QuarantineMarkRemover.question
        message: QuarantineMarkRemover.explanation
        confirmText: Texts.text.guardUnblock
        cancelText: Texts.text.cancel
        onConfirmed: QuarantineMarkRemover.unblock(root.controller)
        onCancelled: QuarantineMarkRemover.cancel()
    }
}
