import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The mounted USB storage and disk images of the last scan, one card each with its threats,
// under the header that scans again (no progress shows; the controller alerts on threats).
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property list<privacyHubUsbCard> cards: controller ? PrivacyHubPresenters.usbVolumeCards(controller.privacy.usbVolumeScanResults) : []

    spacing: 10

    HubSectionHeaderCard {
        objectName: "usbHeader"
        title: Texts.text.guardUSBTitle
        subtitle: Texts.text.guardUSBSubtitle
        buttonIcon: "externaldrive.fill.badge.checkmark"
        buttonText: Texts.text.guardUSBScan
        onAction: root.controller.privacy.scanUSBMounts()
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: volumeCards.count > 0
        Repeater {
            id: volumeCards
            model: PrivacyHubUSBCardRows { records: root.cards }
            delegate: USBVolumeCard {
                required property privacyHubUsbCard record
                width: parent ? parent.width : 0
                card: record
            }
        }
    }

    HubCleanCard {
        objectName: "usbEmptyCard"
        visible: root.cards.length === 0
        icon: "externaldrive.badge.shield"
        text: Texts.text.guardUSBEmpty
    }
}
