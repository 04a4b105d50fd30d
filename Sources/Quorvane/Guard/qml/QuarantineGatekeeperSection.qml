import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The downloaded files that still carry the download-quarantine mark, one card each, or the
// clean card; the header audits again. "Odblokuj" lifts a file's mark through the quarantine
// auditor at once, without asking (on this system the mark holds nothing back); only when
// that worked is the audit asked again, whose new list no longer holds the file. A removal
// that fails changes nothing and says nothing.
ColumnLayout {
    id: root
    /// The security controller.
    property QtObject controller
    readonly property var cards: PrivacyHubSystemPresenters.quarantineFileCards(
                                     controller ? controller.quarantineAuditItems : [])

    spacing: 10

    HubSectionHeaderCard {
        objectName: "quarantineHeader"
        title: "Kwarantanna Gatekeeper & Notaryzacja"
        subtitle: "Audyt atrybutu com.apple.quarantine, biletów notaryzacji Apple oraz pochodzenia URL."
        buttonIcon: "arrow.triangle.2.circlepath"
        buttonText: "Skanuj Kwarantannę"
        onAction: root.controller.refreshQuarantineAudit()
    }

    Repeater {
        model: root.cards
        delegate: QuarantineFileCard {
            required property var modelData
            card: modelData
            onUnblock: {
                if (QuarantineMarkRemover.removeQuarantineAttribute(modelData.fileUrl))
                    root.controller.refreshQuarantineAudit()
            }
        }
    }

    HubCleanCard {
        objectName: "quarantineCleanCard"
        visible: root.cards.length === 0
        icon: "checkmark.seal.fill"
        iconColor: SystemColors.green
        text: "Brak niebezpiecznych lub niepodpisanych plików w kwarantannie sieciowej."
    }
}
