import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The hub's sound-library tab: the audio content libraries over a megabyte, largest first;
// one library or the selection goes after a confirmation, to the Trash or, for the system
// folders, with the administrator's authorisation. Its texts are fixed Polish texts.
// Showing it scans.
Item {
    id: root
    /// The tab's state; a new one with every screen.
    property SoundLibraryScreenModel model: SoundLibraryScreenModel {}

    objectName: "soundLibraryView"
    implicitWidth: 480
    implicitHeight: 460

    Component.onCompleted: model.scanLibraries()

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.03)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MediaSweeperHeader {
            symbol: "music.note.list"
            tint: SystemColors.orange
            title: Texts.text.soundLibraryTitle
            subtitle: Texts.text.soundLibrarySubtitle
            refreshEnabled: !root.model.isLoading
            onRefresh: root.model.scanLibraries()

            PlainButton {
                objectName: "removeSelectedButton"
                visible: root.model.headerAction === MediaSweepers.RemoveSelected
                onClicked: root.model.askToRemoveSelected()
                Rectangle {
                    implicitWidth: removeRow.implicitWidth + 20
                    implicitHeight: removeRow.implicitHeight + 10
                    radius: 6
                    color: Colors.withAlpha(SystemColors.red, 0.85)
                    Row {
                        id: removeRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "trash"
                            size: 11
                            color: "white"
                        }
                        Text {
                            objectName: "removeButtonTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.removeButtonTitle
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
            Rectangle {
                objectName: "occupiedBadge"
                visible: root.model.headerAction === MediaSweepers.OccupiedBadge
                implicitWidth: occupiedText.implicitWidth + 16
                implicitHeight: occupiedText.implicitHeight + 8
                radius: 6
                color: Colors.withAlpha(SystemColors.orange, 0.12)
                Text {
                    id: occupiedText
                    objectName: "occupiedBadgeText"
                    anchors.centerIn: parent
                    text: root.model.occupiedBadgeText
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.DemiBold
                    color: SystemColors.orange
                }
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        SweeperStateView {
            objectName: "librariesLoading"
            visible: root.model.isLoading
            loading: true
            text: Texts.text.soundLibraryScanning
        }

        SweeperStateView {
            objectName: "librariesEmpty"
            visible: !root.model.isLoading && !root.model.hasLibraries
            text: Texts.text.soundLibraryEmptyTitle
            message: Texts.text.soundLibraryEmptyMessage
        }

        ColumnLayout {
            objectName: "librariesList"
            visible: !root.model.isLoading && root.model.hasLibraries
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SweeperResultBanner {
                objectName: "librariesBanner"
                message: root.model.statusMessage
                isError: root.model.statusIsError
            }

            SweeperSelectAllRow {
                countText: root.model.countText
                toggleTitle: root.model.selectAllTitle
                toggleSymbol: root.model.selectAllSymbol
                tint: SystemColors.orange
                onToggled: root.model.toggleAll()
            }

            ListView {
                id: rows
                objectName: "libraryRows"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 8
                bottomMargin: 14
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string name
                    required property string description
                    required property string path
                    required property string sizeText
                    required property int sizeTone
                    required property bool isSelected
                    objectName: "libraryRow_" + index
                    x: 14
                    width: rows.width - 28 // qmllint disable unqualified
                    implicitHeight: rowContent.implicitHeight + 20
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.025)

                    RowLayout {
                        id: rowContent
                        x: 10
                        y: 10
                        width: row.width - 20
                        spacing: 12
                        SweeperSelectionButton {
                            selected: row.isSelected
                            tint: SystemColors.orange
                            onClicked: root.model.toggleSelected(row.index) // qmllint disable unqualified
                        }
                        Rectangle {
                            implicitWidth: 34
                            implicitHeight: 34
                            radius: 17
                            color: Colors.withAlpha(SystemColors.orange, 0.15)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: "pianokeys"
                                size: 14
                                color: SystemColors.orange
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.name
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(13)
                                font.weight: Font.Bold
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.description
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10)
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                // Where the library lies on this disk.
                                readonly property bool elidable: true
                                text: row.path
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(9)
                                font.family: "monospace"
                                color: Colors.withAlpha(SystemColors.secondaryLabel, 0.7)
                            }
                        }
                        SweeperSizeBadge {
                            objectName: "sizeBadge"
                            text: row.sizeText
                            tone: row.sizeTone
                        }
                        PlainButton {
                            objectName: "removeLibrary"
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: Texts.text.soundLibraryRemoveOneTooltip
                            onClicked: root.model.askToRemove(row.index) // qmllint disable unqualified
                            Rectangle {
                                implicitWidth: 24
                                implicitHeight: 24
                                radius: width / 2
                                color: Colors.withAlpha(SystemColors.red, 0.1)
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "trash"
                                    size: 11
                                    color: Colors.withAlpha(SystemColors.red, 0.85)
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    ConfirmationAlert {
        objectName: "singleConfirmation"
        visible: root.model.confirmsSingle
        title: Texts.text.soundLibraryRemoveOneConfirmTitle
        message: root.model.singleConfirmationMessage
        confirmText: Texts.text.soundLibraryRemoveAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.confirmRemove()
        onCancelled: root.model.dismissSingle()
    }

    ConfirmationAlert {
        objectName: "bulkConfirmation"
        visible: root.model.showBulkDeleteAlert
        title: Texts.text.soundLibraryRemoveSelectedConfirmTitle
        message: root.model.bulkConfirmationMessage
        confirmText: Texts.text.soundLibraryRemoveSelectedAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.removeSelected()
        onCancelled: root.model.dismissBulk()
    }
}
