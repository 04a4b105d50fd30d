import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// Every kernel and system extension of the last audit, suspicious or not, one row each, or
// the clean card; the header button audits again, without progress or message.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property list<privacyHubSystemExtensionRow> rows: controller
        ? PrivacyHubSystemPresenters.systemExtensionRows(controller.system.systemExtensionsReport) : []

    spacing: 10

    HubSectionHeaderCard {
        objectName: "kextHeader"
        title: Texts.text.guardKextTitle
        subtitle: Texts.text.guardKextSubtitle
        buttonIcon: "puzzlepiece.fill"
        buttonText: Texts.text.refresh
        onAction: root.controller.system.refreshSystemExtensions()
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: extensionRows.count > 0
        Repeater {
            id: extensionRows
            model: PrivacyHubSystemExtensionRows { records: root.rows }
            delegate: SystemExtensionRow {
                required property privacyHubSystemExtensionRow record
                width: parent ? parent.width : 0
                row: record
            }
        }
    }

    HubCleanCard {
        objectName: "systemExtensionsCleanCard"
        visible: root.rows.length === 0
        icon: "checkmark.seal.fill"
        iconColor: SystemColors.green
        text: Texts.text.guardKextClean
    }
}
