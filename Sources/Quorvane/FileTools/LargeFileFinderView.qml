import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The large-file finder, the cleanup hub's large-files tab: the folder and threshold choice,
// then the scan's progress, the results or the empty state. Made afresh each time the tab
// shows; a scan still running when the tab goes is forgotten.
Item {
    id: root
    /// Replaced by tests and screenshots before a scan starts.
    property LargeFileFinderScreenModel screen: LargeFileFinderScreenModel {}

    objectName: "largeFileFinderView"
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
                    objectName: "largeFilesTitle"
                    Layout.fillWidth: true
                    text: Texts.text.largeFilesTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "fileCounter"
                    visible: root.screen.counterText.length > 0
                    text: root.screen.counterText
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }

            Text {
                Layout.fillWidth: true
                text: Texts.text.largeFilesExplainer
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }

            // The folder and the threshold; usable during a scan too.
            RowLayout {
                objectName: "configurationBar"
                Layout.fillWidth: true
                spacing: 6
                FinderFolderChoice {
                    maximumWidth: Math.max(80, column.width - thresholdRow.implicitWidth - 40)
                    hasCustomFolder: root.screen.hasCustomFolder
                    customFolderName: root.screen.customFolderName
                    onChoose: root.screen.chooseCustomFolder()
                    onClear: root.screen.clearCustomFolder()
                }
                Item { Layout.fillWidth: true }
                Row {
                    id: thresholdRow
                    spacing: 4
                    Repeater {
                        model: root.screen.thresholds
                        delegate: FilterPill {
                            required property finderFilterPill modelData
                            required property int index
                            objectName: "thresholdPill_" + modelData.name
                            title: modelData.title
                            selected: modelData.selected
                            tint: DashboardPalette.accent
                            textPoints: 10
                            onClicked: root.screen.chooseThreshold(index)  // qmllint disable unqualified
                        }
                    }
                }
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
                    text: Texts.text.largeFilesScanning
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
            }

            LargeFileResultsView {
                objectName: "resultsView"
                Layout.fillWidth: true
                visible: !root.screen.isScanning && root.screen.hasScanned && root.screen.hasFiles
                screen: root.screen
            }

            // Nothing found, or everything moved.
            ColumnLayout {
                objectName: "emptyView"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: !root.screen.isScanning && root.screen.hasScanned && !root.screen.hasFiles
                spacing: 8
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
                ResultBanner {
                    objectName: "emptyResultBanner"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: column.width
                    visible: root.screen.trash.resultText.length > 0
                    text: root.screen.trash.resultText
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
                    text: Texts.text.largeFilesEmpty
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    color: SystemColors.secondaryLabel
                }
                FinderRescanButton {
                    Layout.alignment: Qt.AlignHCenter
                    title: Texts.text.largeFilesRescanButton
                    onClicked: root.screen.startScan()
                }
                Item { Layout.fillHeight: true; Layout.fillWidth: true }
            }

            CapsuleButton {
                objectName: "startButton"
                Layout.fillWidth: true
                visible: !root.screen.isScanning && !root.screen.hasScanned
                title: Texts.text.largeFilesScanButton
                textPoints: 12
                ink: Qt.rgba(0, 0, 0, 0.85)
                fill: Qt.rgba(1, 1, 1, 0.96)
                onClicked: root.screen.startScan()
            }
        }
    }

    // Names every selected file, also those the filters hide, before anything moves.
    ConfirmationAlert {
        id: confirmation
        objectName: "trashConfirmation"
        visible: root.screen.trash.isConfirmingTrash
        title: Texts.text.storageLensTrashConfirmTitle
        message: root.screen.trash.confirmationMessage
        confirmText: Texts.text.storageLensTrashConfirmAction
        cancelText: Texts.text.diskScanCancel
        destructive: false
        onConfirmed: root.screen.trash.confirmTrash()
        onCancelled: root.screen.trash.cancelTrash()

        FinderPathList {
            Layout.fillWidth: true
            paths: root.screen.trash.confirmationPaths  // qmllint disable type
        }
    }
}
