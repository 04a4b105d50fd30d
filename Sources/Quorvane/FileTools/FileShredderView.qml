import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The file shredder: files and folders are dropped or picked into the queue, one of three
// modes is chosen, and after a confirmation the shared shredder destroys them while the
// progress shows; the outcome stays in two banners. Everything shown is the shredder's state,
// so the queue and the last outcome survive closing the window.
GlassCard {
    id: root
    /// The shredder shown; the application's one unless a host gives another.
    property FileShredder shredder: FileTools.shredder
    property bool isTargetedForDrop: dropZone.isTargetedForDrop
    property bool showConfirmDialog: false

    readonly property FileShredderScreenModel screen: FileShredderScreenModel { shredder: root.shredder }
    readonly property bool hasQueue: root.shredder !== null && root.shredder.selectedURLs.length > 0
    readonly property bool isShredding: root.shredder !== null && root.shredder.isShredding

    Layout.fillWidth: true
    cornerRadius: 14
    implicitWidth: 480

    Item {
        implicitWidth: content.implicitWidth + 28
        implicitHeight: Math.max(content.implicitHeight + 28,
                                 root.showConfirmDialog ? confirmation.panelHeight + 40 : 0)

        ColumnLayout {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            // Header.
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                IconBadge {
                    systemImage: "flame.fill"
                    tint: Qt.rgba(1.0, 0.35, 0.2, 1)
                    size: 28
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.shredderTitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(13)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.shredderSubtitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.secondaryLabel
                    }
                }
            }

            ShredderDropZone {
                id: dropZone
                objectName: "shredderDropZone"
                hint: Texts.text.shredderDropHint
                browseText: Texts.text.shredderBrowseButton
                onDropped: urls => root.screen.handleDrop(urls)
                onBrowse: root.screen.openFilePicker()
            }

            ShredModeSelector {
                modes: root.screen.modes
                selected: root.shredder ? root.shredder.shredMode : -1
                onChosen: mode => {
                    if (root.shredder)
                        root.shredder.shredMode = mode
                }
            }

            // The queue.
            ColumnLayout {
                objectName: "shredderQueue"
                Layout.fillWidth: true
                visible: root.hasQueue
                spacing: 6

                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        objectName: "shredderQueuedFiles"
                        Layout.fillWidth: true
                        text: root.screen.queuedFilesText
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                    PlainButton {
                        objectName: "shredderClearQueue"
                        onClicked: root.shredder.clear()
                        Text {
                            text: Texts.text.shredderClearQueue
                            font.pointSize: LiquidGlassTypography.size(11)
                            color: DashboardPalette.accent
                        }
                    }
                }
                Flickable {
                    id: queueList
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(rows.implicitHeight, 110)
                    contentWidth: width
                    contentHeight: rows.implicitHeight
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds

                    // A positioner holds the queue (a layout reads rows the Repeater has freed
                    // when the queue changes: a crash under X11 with Qt 6.4).
                    Column {
                        id: rows
                        width: queueList.width
                        spacing: 4
                        Repeater {
                            model: root.screen.rows
                            delegate: ShredQueueRow {
                                id: queueRow
                                required property int index
                                required name
                                required sizeText
                                required iconSource
                                objectName: "shredderRow_" + index
                                width: parent ? parent.width : 0
                                onRemoveClicked: root.shredder.removeAt(queueRow.index)  // qmllint disable unqualified
                            }
                        }
                    }
                }
            }

            // The action bar.
            RowLayout {
                Layout.fillWidth: true
                visible: root.hasQueue
                spacing: 8
                Text {
                    objectName: "shredderTotalSize"
                    Layout.fillWidth: true
                    text: root.screen.totalSizeText
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
                Rectangle {
                    id: shredButton
                    objectName: "shredderShredButton"
                    enabled: !root.isShredding
                    opacity: enabled ? 1 : 0.45
                    implicitWidth: shredLabel.implicitWidth + 24
                    implicitHeight: shredLabel.implicitHeight + 12
                    radius: 8
                    color: SystemColors.red
                    RowLayout {
                        id: shredLabel
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon {
                            name: "flame.fill"
                            size: 12
                            color: "white"
                        }
                        Text {
                            text: Texts.text.shredderShredNow
                            font.pointSize: LiquidGlassTypography.size(11.5)
                            font.weight: Font.Bold
                            color: "white"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: shredButton.enabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.showConfirmDialog = true
                    }
                }
            }

            // Progress of the running batch.
            ColumnLayout {
                objectName: "shredderProgress"
                Layout.fillWidth: true
                visible: root.isShredding
                spacing: 5
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 6
                    radius: 3
                    color: Qt.rgba(1, 1, 1, 0.1)
                    Rectangle {
                        objectName: "shredderProgressBar"
                        width: parent.width * Math.max(0, Math.min(1, root.shredder ? root.shredder.progress : 0))
                        height: parent.height
                        radius: 3
                        color: SystemColors.orange
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    Text {
                        Layout.fillWidth: true
                        text: root.shredder ? root.shredder.currentFileName : ""
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.secondaryLabel
                    }
                    Text {
                        objectName: "shredderPercent"
                        text: root.screen.percentText
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        font.weight: Font.Bold
                        color: SystemColors.secondaryLabel
                    }
                }
            }

            ShredderBanner {
                objectName: "shredderSuccessBanner"
                visible: root.screen.showsSuccessBanner
                symbol: "checkmark.circle.fill"
                tint: SystemColors.green
                text: root.screen.successMessage
            }
            ShredderBanner {
                objectName: "shredderErrorBanner"
                visible: root.shredder !== null && root.shredder.hasErrorMessage
                symbol: "exclamationmark.triangle.fill"
                tint: SystemColors.red
                fillOpacity: 0.1
                tintedText: true
                text: root.shredder ? root.shredder.errorMessage : ""
            }
        }

        ConfirmationAlert {
            id: confirmation
            objectName: "shredderConfirmation"
            visible: root.showConfirmDialog
            title: Texts.text.shredderConfirmTitle
            message: root.screen.confirmMessage
            confirmText: Texts.text.shredderConfirmAction
            cancelText: Texts.text.cancel
            onConfirmed: {
                root.showConfirmDialog = false
                root.shredder.shredSelectedFiles()
            }
            onCancelled: root.showConfirmDialog = false
        }
    }
}
