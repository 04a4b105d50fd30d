import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard quarantine sub-tab: the vault's items with their count, total size and commonest
// category, one card per item in the vault's order, at most one opened to its details, and
// the questions before anything is deleted for good. It keeps no data: the list is the
// controller's, and every action goes to the controller, whose failures reach the user
// through the module's alert.
Item {
    id: root
    /// The Guard controller (a test passes one of its own).
    property GuardController viewModel: GuardViewModel
    /// The `id` of the one record whose details are open; empty when all are closed.
    property string expandedRecordID: ""
    property bool showDeleteAllConfirm: false
    /// The card waiting for its deletion to be confirmed, while `confirmingDelete`.
    property guardVaultCard pendingDelete
    property bool confirmingDelete: false

    readonly property guardVaultList records: viewModel ? viewModel.vault.quarantinedItems : noRecords
    /// What shows without a controller: an empty vault.
    property guardVaultList noRecords
    readonly property guardVaultSummary summary: GuardScreenPresenters.vaultSummary(records)

    function askToDelete(card: guardVaultCard) {
        pendingDelete = card
        confirmingDelete = true
    }

    GuardClipboard {
        id: clipboard
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            objectName: "vaultHeader"
            Layout.fillWidth: true
            spacing: 7
            SymbolIcon {
                name: "shippingbox.fill"
                size: 13
                color: DashboardPalette.accent
            }
            Text {
                objectName: "vaultTitle"
                Layout.fillWidth: true
                text: root.summary.title
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            PlainButton {
                objectName: "vaultRefresh"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardVaultRefreshHelp
                onClicked: root.viewModel.vault.refreshQuarantineList()
                Rectangle {
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.05)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.clockwise"
                        size: 10
                        color: SystemColors.secondaryLabel
                    }
                }
            }
            PlainButton {
                objectName: "vaultDeleteAll"
                visible: root.summary.hasItems
                onClicked: root.showDeleteAllConfirm = true
                Rectangle {
                    implicitWidth: deleteAllText.implicitWidth + 16
                    implicitHeight: deleteAllText.implicitHeight + 7
                    radius: height / 2
                    color: Colors.withAlpha(SystemColors.red, 0.1)
                    border.width: 0.5
                    border.color: Colors.withAlpha(SystemColors.red, 0.35)
                    Text {
                        id: deleteAllText
                        anchors.centerIn: parent
                        text: Texts.text.guardVaultDeleteAllButton
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        font.weight: Font.Bold
                        color: SystemColors.red
                    }
                }
            }
        }

        RowLayout {
            id: stats
            objectName: "vaultStats"
            Layout.fillWidth: true
            visible: root.summary.hasItems
            spacing: 8
            QuarantineStatBadge {
                id: countBadge
                objectName: "countBadge"
                icon: "lock.fill"
                value: root.summary.countText
                label: Texts.text.guardVaultIsolated
                tint: DashboardPalette.accent
            }
            QuarantineStatBadge {
                id: sizeBadge
                objectName: "sizeBadge"
                icon: "externaldrive.fill"
                value: root.summary.sizeText
                label: Texts.text.guardDetailSize
                tint: SystemColors.secondaryLabel
            }
            QuarantineStatBadge {
                objectName: "categoryBadge"
                // From widths known before the row is laid out.
                maximumWidth: root.width - countBadge.implicitWidth - sizeBadge.implicitWidth - 3 * stats.spacing
                icon: "tag.fill"
                value: root.summary.topValue
                label: root.summary.topLabel
                tint: SystemColors.orange
            }
            Item { Layout.fillWidth: true }
        }

        Flickable {
            objectName: "vaultList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: root.summary.hasItems
            clip: true
            contentWidth: width
            contentHeight: cards.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: cards
                width: parent.width
                spacing: 8
                Repeater {
                    model: GuardScreenPresenters.vaultCards(root.records)
                    QuarantineCard {
                        required property guardVaultCard modelData
                        objectName: "vaultCard"
                        width: parent.width
                        card: modelData
                        expanded: root.expandedRecordID.length > 0 && root.expandedRecordID === card.id // qmllint disable unqualified
                        onDetailsToggled: root.expandedRecordID = expanded ? "" : card.id // qmllint disable unqualified
                        onLookUpRequested: root.viewModel.openVirusTotal(card.sha256) // qmllint disable unqualified
                        onRestoreRequested: root.viewModel.vault.restoreRecord(card.id) // qmllint disable unqualified
                        onDeleteRequested: root.askToDelete(card) // qmllint disable unqualified
                        onCopyRequested: clipboard.copy(card.sha256) // qmllint disable unqualified
                    }
                }
            }
        }

        Item {
            objectName: "vaultEmpty"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: !root.summary.hasItems
            Column {
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 8
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56
                    height: 56
                    radius: 28
                    color: Colors.withAlpha(SystemColors.green, 0.1)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "shippingbox"
                        size: 22
                        color: Colors.withAlpha(SystemColors.green, 0.7)
                    }
                }
                Text {
                    width: parent.width
                    text: Texts.text.guardVaultEmptyTitle
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    width: parent.width
                    text: Texts.text.guardVaultEmptyExplanation
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }

    ConfirmationAlert {
        objectName: "deleteAllConfirmation"
        visible: root.showDeleteAllConfirm
        title: root.summary.deleteAllTitle
        message: Texts.text.guardVaultDeleteAllMessage
        confirmText: Texts.text.guardVaultDeleteAllConfirm
        cancelText: Texts.text.cancel
        onConfirmed: {
            root.showDeleteAllConfirm = false
            root.viewModel.vault.deleteAllVaultRecords()
        }
        onCancelled: root.showDeleteAllConfirm = false
    }

    // A single deletion is as final as deleting them all, so it asks too, naming the file.
    ConfirmationAlert {
        objectName: "deleteOneConfirmation"
        visible: root.confirmingDelete
        title: root.confirmingDelete ? root.pendingDelete.deleteTitle : ""
        message: Texts.text.guardVaultDeleteOneMessage
        confirmText: Texts.text.guardQuarantineDelete
        cancelText: Texts.text.cancel
        onConfirmed: {
            root.confirmingDelete = false
            root.viewModel.vault.deleteVaultRecord(root.pendingDelete.id)
        }
        onCancelled: root.confirmingDelete = false
    }
}
