import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The browser extensions of the last scan, one card each, with the rescan button in the header
// (a spinner while a scan runs; the cards of the last list stay meanwhile). A card's reveal
// button shows the extension's folder in the file manager through the controller.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubExtensionsSection section: controller
        ? PrivacyHubPresenters.browserExtensionsSection(controller.privacy.browserExtensions,
                                                        controller.privacy.isLoadingBrowserExtensions)
        : PrivacyHubPresenters.browserExtensionsSection(noExtensions, false)
    /// What shows without a controller: no extensions.
    property guardBrowserExtensionList noExtensions

    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "extensionsTitle"
            Layout.fillWidth: true
            text: root.section.title
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        HubScanButton {
            objectName: "extensionsScan"
            text: Texts.text.guardExtensionsScan
            loading: root.section.isScanning
            onClicked: root.controller.privacy.refreshBrowserExtensions()
        }
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: extensionCards.count > 0
        Repeater {
            id: extensionCards
            model: PrivacyHubExtensionCardRows { records: root.section.cards }
            delegate: BrowserExtensionCard {
                required property privacyHubExtensionCard record
                width: parent ? parent.width : 0
                card: record
                onReveal: root.controller.revealPath(record.directoryPath) // qmllint disable unqualified
            }
        }
    }

    HubCleanCard {
        objectName: "extensionsEmptyCard"
        visible: root.section.cards.length === 0
        icon: "puzzlepiece.extension"
        iconColor: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                           SystemColors.secondaryLabel.b, 0.5)
        text: root.section.emptyText
    }
}
