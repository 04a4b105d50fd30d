import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The similar-photos finder, the cleanup hub's similar-photos tab: scans Pictures, Desktop and
// Downloads each time it is shown, lists every series of shots with the best one marked and
// the others selected, and after a confirmation moves the selected ones to the Trash. Its
// texts are fixed Polish ones.
Item {
    id: root
    /// Replaced by tests and screenshots before the screen completes.
    property SimilarPhotosScreenModel screen: SimilarPhotosScreenModel {}
    /// Off in tests and screenshots that feed the model themselves.
    property bool scansWhenShown: true
    /// The dark window background the screen lies on, at 95%.
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)

    objectName: "similarPhotosFinderView"
    implicitHeight: Math.max(column.implicitHeight, confirmation.visible ? confirmation.panelHeight + 40 : 0)

    Component.onCompleted: if (scansWhenShown) screen.scanPhotos()

    Rectangle {
        anchors.fill: parent
        color: Colors.withAlpha(root.windowBackground, 0.95)
        radius: 10
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        RowLayout {
            objectName: "headerBar"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 8
            SymbolIcon {
                Layout.alignment: Qt.AlignVCenter
                name: "photo.stack.fill"
                size: 16
                color: SystemColors.pink
            }
            // Beside the delete button the title takes a second line rather than a cut. A
            // column rather than a nested layout, and no preferred width of its own: it takes
            // what the buttons leave, so its wrapping never asks the row to lay out again.
            Column {
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                Layout.alignment: Qt.AlignVCenter
                spacing: 1
                Text {
                    width: parent.width
                    text: Texts.text.similarPhotosTitle
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    width: parent.width
                    text: Texts.text.similarPhotosSubtitle
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
            }
            CapsuleButton {
                objectName: "trashHeaderButton"
                Layout.alignment: Qt.AlignVCenter
                visible: root.screen.showsTrashButton
                title: root.screen.trashButtonText
                symbol: "trash"
                textPoints: 10.5
                horizontalPadding: 9
                verticalPadding: 5
                ink: "white"
                fill: SystemColors.pink
                onClicked: root.screen.requestTrash()
            }
            SymbolButton {
                objectName: "rescanPhotosButton"
                Layout.alignment: Qt.AlignVCenter
                symbol: "arrow.clockwise"
                symbolSize: 12
                enabled: !root.screen.isLoading
                opacity: enabled ? 1 : 0.4
                tooltip: Texts.text.similarPhotosRescan
                onClicked: root.screen.scanPhotos()
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        ColumnLayout {
            objectName: "loadingView"
            Layout.fillWidth: true
            Layout.minimumHeight: 200
            visible: root.screen.isLoading
            spacing: 8
            Item { Layout.fillHeight: true }
            BusyIndicator {
                Layout.alignment: Qt.AlignHCenter
                running: root.screen.isLoading
                implicitWidth: 28
                implicitHeight: 28
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.similarPhotosScanning
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        ColumnLayout {
            objectName: "contentList"
            Layout.fillWidth: true
            Layout.margins: 10
            visible: !root.screen.isLoading && root.screen.hasGroups
            spacing: 8

            Rectangle {
                objectName: "statusBanner"
                Layout.fillWidth: true
                visible: root.screen.statusMessage.length > 0
                implicitHeight: statusRow.implicitHeight + 12
                radius: 8
                color: Colors.withAlpha(SystemColors.green, 0.1)
                RowLayout {
                    id: statusRow
                    x: 8
                    y: 6
                    width: parent.width - 16
                    spacing: 6
                    SymbolIcon { name: "checkmark.circle.fill"; size: 11; color: SystemColors.green }
                    Text {
                        Layout.fillWidth: true
                        text: root.screen.statusMessage
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.primaryLabel
                    }
                }
            }
            Text {
                objectName: "summaryText"
                Layout.fillWidth: true
                text: root.screen.summaryText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.1)
            }
            ListView {
                id: groupList
                objectName: "groupList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 320)
                clip: true
                spacing: 12
                boundsBehavior: Flickable.StopAtBounds
                model: root.screen.groupRows
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: card
                    required property int index
                    required property string title
                    required property string wastedText
                    required property list<similarShotItem> items
                    required property list<string> selectedShotIds
                    objectName: "photoGroupCard_" + index
                    width: ListView.view.width - 10
                    implicitHeight: cardColumn.implicitHeight + 16
                    radius: 10
                    color: Qt.rgba(1, 1, 1, 0.04)
                    ColumnLayout {
                        id: cardColumn
                        x: 8
                        y: 8
                        width: card.width - 16
                        spacing: 6
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 6
                            SymbolIcon { name: "camera.macro"; size: 11; color: SystemColors.pink }
                            Text {
                                objectName: "groupTitle"
                                Layout.fillWidth: true
                                text: card.title
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Bold
                                color: SystemColors.primaryLabel
                            }
                            PlainButton {
                                objectName: "toggleGroupButton"
                                onClicked: root.screen.toggleGroupSelection(card.index)  // qmllint disable unqualified
                                Text {
                                    text: Texts.text.similarPhotosToggleSelection
                                    font.pointSize: LiquidGlassTypography.size(10)
                                    color: SystemColors.pink
                                }
                            }
                            Text {
                                text: card.wastedText
                                font.pointSize: LiquidGlassTypography.size(10)
                                color: SystemColors.secondaryLabel
                            }
                        }
                        // A positioner, not a layout: the tiles change with every scan, and Qt
                        // 6.4's layouts read a tile the Repeater has freed (a crash under X11).
                        // As many 96-120 px columns as fit, sharing the width equally.
                        Grid {
                            id: tiles
                            readonly property int perRow: Math.max(1, Math.floor((cardColumn.width + 8) / (96 + 8)))
                            readonly property int usedColumns: Math.max(1, Math.min(perRow, tileRepeater.count))
                            Layout.fillWidth: true
                            columns: perRow
                            columnSpacing: 8
                            rowSpacing: 8
                            Repeater {
                                id: tileRepeater
                                model: card.items
                                delegate: SimilarPhotoTile {
                                    id: tile
                                    required property similarShotItem modelData
                                    required property int index
                                    objectName: "photoTile_" + index
                                    width: Math.min(120, DesignGeometry.equalRowShare(tiles.width, tiles.columnSpacing,  // qmllint disable unqualified
                                                                                      tiles.usedColumns, index % tiles.usedColumns))
                                    item: tile.modelData
                                    selected: card.selectedShotIds.indexOf(tile.modelData.shotId) >= 0  // qmllint disable unqualified
                                    onToggle: root.screen.toggleItemSelection(card.index, tile.index)  // qmllint disable unqualified
                                    onOpen: root.screen.open(tile.modelData.shotId)  // qmllint disable unqualified
                                    onReveal: root.screen.reveal(tile.modelData.shotId)  // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "emptyStateView"
            Layout.fillWidth: true
            Layout.minimumHeight: 200
            visible: !root.screen.isLoading && !root.screen.hasGroups
            spacing: 6
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "photo.on.rectangle.angled"
                size: 30
                color: Colors.withAlpha(SystemColors.secondaryLabel, 0.5)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.similarPhotosEmptyTitle
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.similarPhotosEmptyMessage
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }
    }

    ConfirmationAlert {
        id: confirmation
        objectName: "photoTrashConfirmation"
        visible: root.screen.showConfirmTrash
        title: Texts.text.similarPhotosTrashConfirmTitle
        message: root.screen.confirmationMessage
        confirmText: Texts.text.similarPhotosTrashConfirmAction
        cancelText: Texts.text.confirmationCancel
        destructive: true
        onConfirmed: root.screen.trashSelected()
        onCancelled: root.screen.cancelTrash()
    }
}
