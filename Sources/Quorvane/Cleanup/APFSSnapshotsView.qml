pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The local snapshots tab: the snapshots of the root volume by type, each deleted after a
// question, and all Time Machine snapshots at once. Its texts are fixed Polish texts. Showing
// it lists the snapshots.
Item {
    id: root
    /// The tab's state; a new one with every screen.
    property APFSSnapshotsScreenModel model: APFSSnapshotsScreenModel {}

    objectName: "apfsSnapshotsView"
    implicitWidth: 480
    implicitHeight: 450

    Component.onCompleted: model.refreshSnapshots()

    function tintOf(tint: int): color {
        return tint === APFSSnapshots.Purple ? SystemColors.purple : SystemColors.blue
    }

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.03)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header bar.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 12
            Layout.bottomMargin: 12
            spacing: 12

            SymbolIcon {
                name: "clock.arrow.circlepath"
                size: 20
                color: SystemColors.purple
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.snapshotsTitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(15)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.snapshotsSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "deleteAllButton"
                visible: root.model.timeMachineCount >= 1
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.snapshotsDeleteAllTooltip
                onClicked: root.model.askToDeleteAll()
                Rectangle {
                    implicitWidth: deleteAllRow.implicitWidth + 16
                    implicitHeight: deleteAllRow.implicitHeight + 8
                    radius: 6
                    color: Colors.withAlpha(SystemColors.red, 0.12)
                    Row {
                        id: deleteAllRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "trash"
                            size: 11
                            color: SystemColors.red
                        }
                        Text {
                            objectName: "deleteAllTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.deleteAllTitle
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: SystemColors.red
                        }
                    }
                }
            }
            PlainButton {
                objectName: "refreshSnapshots"
                visible: root.model.isAvailable
                onClicked: root.model.refreshSnapshots()
                Rectangle {
                    implicitWidth: 24
                    implicitHeight: 24
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, 0.06)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.clockwise"
                        size: 12
                        color: SystemColors.primaryLabel
                    }
                }
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        // Loading view.
        ColumnLayout {
            objectName: "snapshotsLoading"
            visible: root.model.listArea === APFSSnapshots.Loading
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 14
            Item { Layout.fillHeight: true }
            SmallSpinner {
                Layout.alignment: Qt.AlignHCenter
                scale: 1.2
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.snapshotsScanning
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Without the snapshots' tool: said once, with nothing to do and no all-clear.
        ColumnLayout {
            objectName: "snapshotsUnavailable"
            visible: root.model.listArea === APFSSnapshots.Unavailable
            Layout.fillWidth: true
            Layout.fillHeight: true
            Item { Layout.fillHeight: true }
            Text {
                objectName: "snapshotsUnavailableText"
                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                text: Texts.text.notAvailableOnThisSystem
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(12)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Empty state.
        ColumnLayout {
            objectName: "snapshotsEmpty"
            visible: root.model.listArea === APFSSnapshots.Empty
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 12
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "checkmark.seal.fill"
                size: 40
                color: Colors.withAlpha(SystemColors.green, 0.8)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.snapshotsEmptyTitle
                font.pointSize: LiquidGlassTypography.size(14)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 32
                Layout.rightMargin: 32
                text: Texts.text.snapshotsEmptyMessage
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Content list: the filter bar, then the rows.
        ColumnLayout {
            objectName: "snapshotsList"
            visible: root.model.listArea === APFSSnapshots.List
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // The filter bar; the last deletion's line stands under the pills, where it has
            // the bar's whole width.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: filterBar.implicitHeight + 16
                color: Qt.rgba(1, 1, 1, 0.02)
                ColumnLayout {
                    id: filterBar
                    x: 16
                    y: 8
                    width: parent.width - 32
                    spacing: 6
                    // A Row, not a layout, holds the pills: each listing makes them anew,
                    // and Qt 6.4's layouts keep a removed item in their arrangement until
                    // they are polished themselves, so an enclosing layout arranging first
                    // would read the pills the listing had just freed.
                    Row {
                        objectName: "snapshotPills"
                        spacing: 8
                        Repeater {
                            model: root.model.pills
                            delegate: FilterPill {
                                required property snapshotFilterPill modelData
                                objectName: "snapshotPill_" + (modelData.filter || "all")
                                title: modelData.title
                                selected: modelData.selected
                                tint: SystemColors.purple
                                onClicked: root.model.selectPill(modelData)
                            }
                        }
                    }
                    Text {
                        objectName: "snapshotStatus"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        text: root.model.statusMessage
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: root.model.statusIsError ? SystemColors.red : SystemColors.green
                    }
                }
            }
            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.1)
            }

            ListView {
                id: rows
                objectName: "snapshotRows"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + topMargin + bottomMargin, 280)
                Layout.alignment: Qt.AlignTop
                clip: true
                spacing: 6
                topMargin: 6
                bottomMargin: 6
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property apfsSnapshotRow modelData
                    objectName: "snapshotRow_" + modelData.id
                    readonly property color tint: root.tintOf(modelData.tint)
                    x: 14
                    width: rows.width - 28
                    implicitHeight: rowContent.implicitHeight + 12
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.025)

                    RowLayout {
                        id: rowContent
                        x: 10
                        y: 6
                        width: row.width - 20
                        spacing: 12
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: Colors.withAlpha(row.tint, 0.15)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: row.modelData.symbol
                                size: 14
                                color: row.tint
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                // A snapshot's name, as the volume gives it.
                                readonly property bool elidable: true
                                text: row.modelData.name
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                            RowLayout {
                                spacing: 6
                                Rectangle {
                                    implicitWidth: typeLabel.implicitWidth + 8
                                    implicitHeight: typeLabel.implicitHeight + 2
                                    radius: 4
                                    color: Qt.rgba(1, 1, 1, 0.06)
                                    Text {
                                        id: typeLabel
                                        anchors.centerIn: parent
                                        text: row.modelData.typeLabel
                                        font.pointSize: LiquidGlassTypography.size(9)
                                        font.weight: Font.Medium
                                        color: SystemColors.primaryLabel
                                    }
                                }
                                Text {
                                    text: row.modelData.date
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                        PlainButton {
                            objectName: "deleteSnapshot"
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: Texts.text.snapshotsDeleteOneTooltip
                            onClicked: root.model.askToDelete(row.modelData.id)
                            Rectangle {
                                implicitWidth: 24
                                implicitHeight: 24
                                radius: width / 2
                                color: Colors.withAlpha(SystemColors.red, 0.08)
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "trash"
                                    size: 11
                                    color: Colors.withAlpha(SystemColors.red, 0.8)
                                }
                            }
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    ConfirmationAlert {
        objectName: "deleteOneConfirmation"
        visible: root.model.confirmsDeleteOne
        title: Texts.text.snapshotsDeleteOneConfirmTitle
        message: root.model.deleteOneMessage
        confirmText: Texts.text.snapshotsDeleteAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.deleteSingleSnapshot()
        onCancelled: root.model.dismissConfirmation()
    }

    ConfirmationAlert {
        objectName: "deleteAllConfirmation"
        visible: root.model.confirmsDeleteAll
        title: Texts.text.snapshotsDeleteAllConfirmTitle
        message: Texts.text.snapshotsDeleteAllConfirmMessage
        confirmText: Texts.text.snapshotsDeleteAllAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.deleteAllTMSnapshots()
        onCancelled: root.model.dismissConfirmation()
    }
}
