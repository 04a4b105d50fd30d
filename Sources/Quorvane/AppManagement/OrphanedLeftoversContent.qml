import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The data of removed applications, grouped by name: nothing is ticked until the user ticks
// it, and the move to the Trash is asked first by the screen.
ColumnLayout {
    id: root
    property AppUninstallerScreenModel screen

    spacing: 8

    ColumnLayout {
        objectName: "orphanedScanning"
        Layout.fillWidth: true
        Layout.minimumHeight: 140
        visible: root.screen.orphaned.orphanedState === Uninstaller.Scanning || root.screen.orphaned.orphanedState === Uninstaller.Idle
        spacing: 8
        Item { Layout.fillHeight: true }
        SmallSpinner {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 14
            implicitHeight: 14
        }
        Text {
            Layout.fillWidth: true
            text: Texts.text.orphanedScanning
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11.5)
            color: SystemColors.secondaryLabel
        }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        objectName: "orphanedEmpty"
        Layout.fillWidth: true
        Layout.minimumHeight: 120
        visible: root.screen.orphaned.orphanedState === Uninstaller.Empty
        spacing: 6
        Item { Layout.fillHeight: true }
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "checkmark.circle"
            size: 20
            color: SystemColors.green
        }
        Text {
            Layout.fillWidth: true
            text: Texts.text.orphanedEmpty
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.secondaryLabel
        }
        PlainButton {
            objectName: "orphanedRescan"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 4
            onClicked: root.screen.orphaned.loadOrphanedLeftovers()
            Text {
                text: Texts.text.orphanedRescan
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: DashboardPalette.accent
            }
        }
        Item { Layout.fillHeight: true }
    }

    ColumnLayout {
        objectName: "orphanedResults"
        Layout.fillWidth: true
        visible: root.screen.orphaned.orphanedState === Uninstaller.Results
        spacing: 8

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: summary.implicitHeight + 8
            radius: 8
            color: Colors.withAlpha(DashboardPalette.accent, 0.1)
            RowLayout {
                id: summary
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 6
                SymbolIcon { name: "info.circle.fill"; size: 11; color: DashboardPalette.accent }
                Text {
                    objectName: "orphanedTotal"
                    Layout.fillWidth: true
                    text: root.screen.orphaned.orphanedTotalText
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Medium
                    color: SystemColors.primaryLabel
                }
                PlainButton {
                    objectName: "orphanedAllOrNone"
                    onClicked: root.screen.orphaned.toggleAllOrphaned()
                    Text {
                        text: root.screen.orphaned.orphanedAllOrNoneTitle
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.Medium
                        color: DashboardPalette.accent
                    }
                }
            }
        }

        Flickable {
            id: list
            objectName: "orphanedGroups"
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(groups.implicitHeight, 220)
            contentWidth: width
            contentHeight: groups.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            // Positioners hold the groups and their items: both change with every tick and scan,
            // and Qt 6.4's layouts read a row the Repeater has freed (a crash under X11).
            Column {
                id: groups
                width: list.width
                spacing: 6
                Repeater {
                    model: root.screen.orphaned.orphanedGroupRows
                    delegate: Rectangle {
                        id: group
                        required property string groupId
                        required property string appName
                        required property string sizeText
                        required property bool ticked
                        required property list<uninstallerLeftoverItem> items
                        required property list<string> tickedItemIds
                        objectName: "orphanedGroup_" + groupId
                        width: parent ? parent.width : 0
                        implicitHeight: groupColumn.implicitHeight + 12
                        radius: 8
                        color: Qt.rgba(1, 1, 1, 0.02)
                        ColumnLayout {
                            id: groupColumn
                            x: 6
                            y: 6
                            width: parent.width - 12
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                SymbolButton {
                                    objectName: "orphanedGroupTick_" + group.groupId
                                    symbol: group.ticked ? "checkmark.circle.fill" : "circle"
                                    tint: group.ticked ? DashboardPalette.accent : SystemColors.secondaryLabel
                                    symbolSize: 11
                                    padding: 0
                                    onClicked: root.screen.orphaned.toggleOrphanedGroup(group.groupId)  // qmllint disable unqualified
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: group.appName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(12)
                                    font.weight: Font.DemiBold
                                    color: SystemColors.primaryLabel
                                }
                                Text {
                                    text: group.sizeText
                                    font.pointSize: LiquidGlassTypography.size(10.5)
                                    font.weight: Font.Medium
                                    color: SystemColors.secondaryLabel
                                }
                            }
                            // Indented under the group; 1 px above and below each item.
                            Column {
                                Layout.fillWidth: true
                                Layout.leftMargin: 18
                                visible: orphans.count > 0
                                topPadding: 1
                                bottomPadding: 1
                                spacing: 6
                                Repeater {
                                    id: orphans
                                    model: group.items
                                    delegate: LeftoverPathRow {
                                        id: orphan
                                        required property uninstallerLeftoverItem modelData
                                        width: parent ? parent.width : 0
                                        spacing: 5
                                        shownPath: orphan.modelData.shownPath
                                        sizeText: orphan.modelData.sizeText
                                        ticked: group.tickedItemIds.indexOf(orphan.modelData.itemId) >= 0  // qmllint disable unqualified
                                        tickedSymbol: "checkmark.square.fill"
                                        untickedSymbol: "square"
                                        textSize: 9.5
                                        sizeTextSize: 9
                                        onToggled: root.screen.orphaned.toggleOrphanedItem(orphan.modelData.itemId)  // qmllint disable unqualified
                                        onRevealRequested: root.screen.reveal(orphan.modelData.itemId)  // qmllint disable unqualified
                                        onPreviewRequested: root.screen.previewFile(orphan.modelData.itemId)  // qmllint disable unqualified
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        ResultBanner {
            objectName: "orphanedResult"
            Layout.maximumWidth: root.width
            visible: root.screen.resultText.length > 0
            text: root.screen.resultText
        }

        PlainButton {
            objectName: "orphanedMove"
            Layout.fillWidth: true
            enabled: root.screen.orphaned.orphanedMoveEnabled
            opacity: enabled ? 1 : 0.45
            onClicked: root.screen.orphaned.requestTrashOrphaned()
            Rectangle {
                implicitHeight: moveLabel.implicitHeight + 16
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.96)
                SmallSpinner {
                    anchors.centerIn: parent
                    visible: root.screen.orphaned.isCleaningOrphaned
                    implicitWidth: 12
                    implicitHeight: 12
                    color: "black"
                }
                RowLayout {
                    id: moveLabel
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    visible: !root.screen.orphaned.isCleaningOrphaned
                    spacing: 6
                    SymbolIcon { name: "trash"; size: 11; color: Qt.rgba(0, 0, 0, 0.85) }
                    Text {
                        objectName: "orphanedMoveTitle"
                        Layout.fillWidth: true
                        text: root.screen.orphaned.orphanedMoveTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(12)
                        font.weight: Font.DemiBold
                        color: Qt.rgba(0, 0, 0, 0.85)
                    }
                }
            }
        }
    }
}
