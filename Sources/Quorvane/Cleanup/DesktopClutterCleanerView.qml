pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The desktop clutter tab: old screenshots, installers, archives and documents at the top of
// the Desktop and Downloads folders, largest first, all selected; the selection goes to the
// Trash after a question that names every file, or its Desktop files into today's archive
// folder. Its texts are fixed Polish texts. Showing it scans.
Item {
    id: root
    /// The tab's state; a new one with every screen.
    property DesktopClutterScreenModel model: DesktopClutterScreenModel {}

    objectName: "desktopClutterView"
    implicitWidth: 480
    implicitHeight: 450

    Component.onCompleted: model.scanClutter()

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
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 12

            SymbolIcon {
                name: "tray.full.fill"
                size: 20
                color: SystemColors.teal
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.clutterTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(14)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.clutterSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "refreshClutter"
                enabled: !root.model.isLoading
                opacity: enabled ? 1 : 0.4
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.clutterRescanTooltip
                onClicked: root.model.scanClutter()
                Rectangle {
                    implicitWidth: 23
                    implicitHeight: 23
                    radius: width / 2
                    color: Qt.rgba(1, 1, 1, 0.06)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "arrow.clockwise"
                        size: 11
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
            objectName: "clutterLoading"
            visible: root.model.isLoading
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 200
            spacing: 14
            Item { Layout.fillHeight: true }
            SmallSpinner {
                Layout.alignment: Qt.AlignHCenter
                scale: 1.1
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                text: Texts.text.clutterScanning
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Empty state.
        ColumnLayout {
            objectName: "clutterEmpty"
            visible: !root.model.isLoading && !root.model.hasItems
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 200
            spacing: 10
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "checkmark.seal.fill"
                size: 36
                color: Colors.withAlpha(SystemColors.green, 0.85)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.clutterEmptyTitle
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: Texts.text.clutterEmptyMessage
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Content list.
        ColumnLayout {
            objectName: "clutterList"
            visible: !root.model.isLoading && root.model.hasItems
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Rectangle {
                objectName: "clutterBanner"
                visible: root.model.statusMessage.length > 0
                Layout.fillWidth: true
                implicitHeight: bannerRow.implicitHeight + 12
                color: Colors.withAlpha(SystemColors.green, 0.1)
                RowLayout {
                    id: bannerRow
                    x: 14
                    y: 6
                    width: parent.width - 28
                    spacing: 6
                    SymbolIcon {
                        name: "checkmark.circle.fill"
                        size: 11
                        color: SystemColors.green
                    }
                    Text {
                        objectName: "clutterStatus"
                        Layout.fillWidth: true
                        text: root.model.statusMessage
                        elide: Text.ElideMiddle
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: pills.implicitHeight + 12
                color: Qt.rgba(1, 1, 1, 0.02)
                Column {
                    id: pills
                    x: 14
                    y: 6
                    width: parent.width - 28
                    spacing: 5
                    Repeater {
                        model: root.model.pillRows
                        delegate: Row {
                            id: pillRow
                            required property clutterPillRow modelData
                            spacing: 5
                            Repeater {
                                model: pillRow.modelData.pills
                                delegate: FilterPill {
                                    required property clutterFilterPill modelData
                                    objectName: "clutterPill_" + (modelData.kind || "all")
                                    title: modelData.title
                                    selected: modelData.selected
                                    tint: SystemColors.teal
                                    textPoints: 10
                                    onClicked: root.model.selectPill(modelData)
                                }
                            }
                        }
                    }
                }
            }

            // Selection bar.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                Layout.topMargin: 5
                Layout.bottomMargin: 5
                spacing: 8
                PlainButton {
                    objectName: "selectAll"
                    onClicked: root.model.toggleAll()
                    Row {
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: root.model.allSelected ? "checkmark.square.fill" : "square"
                            size: 11
                            color: SystemColors.teal
                        }
                        Text {
                            objectName: "selectAllTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.selectAllTitle
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.Medium
                            color: SystemColors.primaryLabel
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "selectionSummary"
                    text: root.model.selectionSummary
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }

            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.1)
            }

            ListView {
                id: rows
                objectName: "clutterRows"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + topMargin + bottomMargin, 280)
                clip: true
                spacing: 6
                topMargin: 8
                bottomMargin: 8
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property int position
                    required property string name
                    required property string locationName
                    required property string ageText
                    required property string sizeText
                    required property string symbol
                    required property bool isSelected
                    objectName: "clutterRow_" + position
                    x: 12
                    width: rows.width - 24
                    implicitHeight: rowContent.implicitHeight + 10
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.025)

                    RowLayout {
                        id: rowContent
                        x: 8
                        y: 5
                        width: row.width - 16
                        spacing: 8
                        PlainButton {
                            objectName: "toggleSelected"
                            onClicked: root.model.toggleSelected(row.position)
                            Item {
                                implicitWidth: 16
                                implicitHeight: 16
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: row.isSelected ? "checkmark.circle.fill" : "circle"
                                    size: 14
                                    color: row.isSelected ? SystemColors.teal
                                                                    : Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
                                }
                            }
                        }
                        Rectangle {
                            implicitWidth: 26
                            implicitHeight: 26
                            radius: 13
                            color: Colors.withAlpha(SystemColors.teal, 0.12)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: row.symbol
                                size: 11
                                color: SystemColors.teal
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.name
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Medium
                                color: SystemColors.primaryLabel
                            }
                            RowLayout {
                                spacing: 6
                                Rectangle {
                                    implicitWidth: locationLabel.implicitWidth + 8
                                    implicitHeight: locationLabel.implicitHeight + 2
                                    radius: 4
                                    color: Qt.rgba(1, 1, 1, 0.06)
                                    Text {
                                        id: locationLabel
                                        anchors.centerIn: parent
                                        text: row.locationName
                                        font.pointSize: LiquidGlassTypography.size(9)
                                        color: SystemColors.primaryLabel
                                    }
                                }
                                Text {
                                    text: row.ageText
                                    font.pointSize: LiquidGlassTypography.size(9)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                        Text {
                            text: row.sizeText
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: SystemColors.secondaryLabel
                        }
                        PlainButton {
                            objectName: "revealFile"
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: Texts.text.similarPhotosRevealFile
                            onClicked: root.model.reveal(row.position)
                            Rectangle {
                                implicitWidth: 18
                                implicitHeight: 18
                                radius: width / 2
                                color: Qt.rgba(1, 1, 1, 0.05)
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "magnifyingglass"
                                    size: 10
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                        PlainButton {
                            objectName: "trashFile"
                            ToolTip.visible: hovered
                            ToolTip.delay: 600
                            ToolTip.text: Texts.text.clutterTrashOneTooltip
                            onClicked: root.model.deleteSingleItem(row.position)
                            Rectangle {
                                implicitWidth: 18
                                implicitHeight: 18
                                radius: width / 2
                                color: Colors.withAlpha(SystemColors.red, 0.08)
                                SymbolIcon {
                                    anchors.centerIn: parent
                                    name: "trash"
                                    size: 10
                                    color: Colors.withAlpha(SystemColors.red, 0.75)
                                }
                            }
                        }
                    }
                }
            }

            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.1)
            }

            // Action bar.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: actionBar.implicitHeight + 16
                color: Qt.rgba(1, 1, 1, 0.015)
                RowLayout {
                    id: actionBar
                    x: 14
                    y: 8
                    width: parent.width - 28
                    spacing: 8
                    PlainButton {
                        objectName: "archiveButton"
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: Texts.text.clutterArchiveTooltip
                        onClicked: root.model.organizeArchive()
                        Rectangle {
                            implicitWidth: archiveRow.implicitWidth + 20
                            implicitHeight: archiveRow.implicitHeight + 10
                            radius: 6
                            color: Qt.rgba(1, 1, 1, 0.06)
                            Row {
                                id: archiveRow
                                anchors.centerIn: parent
                                spacing: 4
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "folder.badge.gearshape"
                                    size: 11
                                    color: SystemColors.primaryLabel
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Texts.text.clutterArchiveButton
                                    font.pointSize: LiquidGlassTypography.size(11)
                                    font.weight: Font.Medium
                                    color: SystemColors.primaryLabel
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    PlainButton {
                        objectName: "trashButton"
                        enabled: root.model.hasSelection
                        onClicked: root.model.askToTrash()
                        Rectangle {
                            implicitWidth: trashRow.implicitWidth + 24
                            implicitHeight: trashRow.implicitHeight + 12
                            radius: 6
                            color: root.model.hasSelection ? SystemColors.teal
                                                           : Colors.withAlpha(SystemColors.secondaryLabel, 0.4)
                            Row {
                                id: trashRow
                                anchors.centerIn: parent
                                spacing: 4
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "trash"
                                    size: 11
                                    color: "white"
                                }
                                Text {
                                    objectName: "trashButtonTitle"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.model.trashButtonTitle
                                    font.pointSize: LiquidGlassTypography.size(11)
                                    font.weight: Font.DemiBold
                                    color: "white"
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
        objectName: "trashConfirmation"
        visible: root.model.confirmsTrash
        title: Texts.text.clutterTrashConfirmTitle
        message: root.model.trashConfirmationMessage
        confirmText: Texts.text.similarPhotosTrashConfirmAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.trashSelected()
        onCancelled: root.model.dismissConfirmation()

        // Every file that goes, hidden ones too; a long list scrolls, a row cut at its foot.
        ListView {
            objectName: "trashConfirmationNames"
            Layout.fillWidth: true
            Layout.bottomMargin: 4
            Layout.preferredHeight: Math.min(contentHeight, 104)
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: root.model.selectedNames
            ScrollBar.vertical: ScrollBar {}
            delegate: Text {
                required property string modelData
                width: ListView.view.width
                text: "• " + modelData
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.primaryLabel
            }
        }
    }
}
