import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The duplicate finder, the cleanup hub's duplicates tab: the folder choice (the default home
// folders or one picked folder), then the scan's progress, the results or the empty state, and
// the promotion card. Made afresh each time the tab shows; a scan still running when the tab
// goes is forgotten.
Item {
    id: root
    /// Replaced by tests and screenshots before a scan starts.
    property DuplicateFinderScreenModel screen: DuplicateFinderScreenModel {}

    objectName: "duplicateFinderView"
    implicitHeight: Math.max(flick.contentHeight, confirmation.visible ? confirmation.panelHeight + 40 : 0)

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            width: flick.width
            spacing: 10

            RowLayout {
                Layout.fillWidth: true
                Text {
                    objectName: "duplicatesTitle"
                    Layout.fillWidth: true
                    text: Texts.text.duplicatesTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "groupCounter"
                    visible: root.screen.counterText.length > 0
                    text: root.screen.counterText
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }

            Text {
                Layout.fillWidth: true
                text: Texts.text.duplicatesExplainer
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }

            RowLayout {
                Layout.fillWidth: true
                FinderFolderChoice {
                    maximumWidth: column.width - 30
                    hasCustomFolder: root.screen.hasCustomFolder
                    customFolderName: root.screen.customFolderName
                    onChoose: root.screen.chooseCustomFolder()
                    onClear: root.screen.clearCustomFolder()
                }
                Item { Layout.fillWidth: true }
            }

            // While scanning.
            ColumnLayout {
                objectName: "scanningView"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: root.screen.isScanning
                spacing: 8
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: Math.min(220, column.width)
                    implicitHeight: 5
                    radius: 2.5
                    color: Qt.rgba(1, 1, 1, 0.1)
                    Rectangle {
                        objectName: "scanProgressBar"
                        width: parent.width * Math.max(0, Math.min(1, root.screen.scanProgress))
                        height: parent.height
                        radius: 2.5
                        color: DashboardPalette.accent
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: Texts.text.duplicatesScanning
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
            }

            DuplicateResultsView {
                objectName: "resultsView"
                Layout.fillWidth: true
                visible: !root.screen.isScanning && root.screen.hasScanned && root.screen.hasGroups
                screen: root.screen
            }

            // Nothing found, or everything removed.
            ColumnLayout {
                objectName: "emptyView"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: !root.screen.isScanning && root.screen.hasScanned && !root.screen.hasGroups
                spacing: 8
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
                ResultBanner {
                    objectName: "emptyResultBanner"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: column.width
                    visible: root.screen.removal.resultText.length > 0
                    text: root.screen.removal.resultText
                    tint: SystemColors.green
                }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.circle"
                    size: 22
                    color: SystemColors.green
                }
                Text {
                    objectName: "emptyText"
                    Layout.alignment: Qt.AlignHCenter
                    text: Texts.text.duplicatesEmpty
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    color: SystemColors.secondaryLabel
                }
                FinderRescanButton {
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: root.screen.startScan()
                }
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
            }

            CapsuleButton {
                objectName: "startButton"
                Layout.fillWidth: true
                visible: !root.screen.isScanning && !root.screen.hasScanned
                title: Texts.text.duplicatesScanButton
                textPoints: 12
                ink: Qt.rgba(0, 0, 0, 0.85)
                fill: Qt.rgba(1, 1, 1, 0.96)
                onClicked: root.screen.startScan()
            }

            PellumoPromoView {
                Layout.fillWidth: true
                slot: "duplicates"
                subtitleKey: "pellumoSubtitle"
            }
        }
    }

    ConfirmationAlert {
        id: confirmation
        objectName: "removalConfirmation"
        visible: root.screen.removal.isConfirmingRemoval
        title: Texts.text.storageLensTrashConfirmTitle
        message: root.screen.removal.confirmationMessage
        confirmText: Texts.text.storageLensTrashConfirmAction
        cancelText: Texts.text.diskScanCancel
        destructive: false
        onConfirmed: root.screen.removal.confirmRemoval()
        onCancelled: root.screen.removal.cancelRemoval()

        FinderPathList {
            Layout.fillWidth: true
            paths: root.screen.removal.confirmationPaths  // qmllint disable type
        }
    }
}
