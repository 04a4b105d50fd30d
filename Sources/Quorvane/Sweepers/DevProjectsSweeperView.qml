import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The developer-project sweeper: build and dependency folders of the usual project folders,
// largest first, the idle ones preselected; filtered, searched, and after a confirmation moved
// to the Trash. The hub's dev-projects tab and the apps tab's "Projekty Dev" both show it over
// the one shared sweeper; the filter, the search and the dialog start afresh with each screen.
Item {
    id: root
    /// This showing's state; tests and screenshots replace it before the screen shows.
    property DevProjectsSweeperScreenModel model: DevProjectsSweeperScreenModel {}

    objectName: "devProjectsSweeperView"
    implicitWidth: 480
    implicitHeight: Math.max(column.implicitHeight + 24, confirmation.visible ? confirmation.panelHeight + 40 : 0)

    Component.onCompleted: model.appeared()

    GlassCard {
        anchors.fill: parent
        cornerRadius: 14
        Item {}
    }

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10

        // Header.
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            IconBadge {
                systemImage: "curlybraces.square.fill"
                tint: SystemColors.green
                size: 28
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.devSweeperTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.devSweeperSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            SymbolButton {
                objectName: "refreshButton"
                visible: !root.model.isScanning && !root.model.isPruning
                symbol: "arrow.clockwise"
                symbolSize: 11
                onClicked: root.model.refresh()
            }
        }

        // Scanning.
        ColumnLayout {
            objectName: "scanningView"
            visible: root.model.isScanning
            Layout.fillWidth: true
            Layout.minimumHeight: 120
            spacing: 8
            Item { Layout.fillHeight: true }
            SmallSpinner { Layout.alignment: Qt.AlignHCenter }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text.devSweeperScanning
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // Results.
        ColumnLayout {
            objectName: "resultsView"
            visible: !root.model.isScanning && root.model.hasArtifacts
            Layout.fillWidth: true
            spacing: 10

            // A positioner, not a layout: the tiles are answered afresh with every scan and
            // language, and Qt 6.4's layouts read a tile the Repeater has freed (a crash under
            // X11). They share the row equally, each as tall as the tallest.
            Row {
                id: bento
                objectName: "bentoOverview"
                Layout.fillWidth: true
                spacing: 8
                property real tallest: 0
                function measure() {
                    let tallest = 0
                    for (let i = 0; i < tileRepeater.count; ++i) {
                        const tile = tileRepeater.itemAt(i)
                        tallest = Math.max(tallest, tile ? tile.implicitHeight : 0)
                    }
                    bento.tallest = tallest
                }
                Repeater {
                    id: tileRepeater
                    model: root.model.tiles
                    onItemAdded: bento.measure()
                    onItemRemoved: bento.measure()
                    delegate: Rectangle {
                        id: tileCell
                        required property string title
                        required property string value
                        required property string icon
                        required property color tintColor
                        required property int index
                        width: DesignGeometry.equalRowShare(bento.width, bento.spacing, tileRepeater.count, index)  // qmllint disable unqualified
                        height: Math.max(implicitHeight, bento.tallest)  // qmllint disable unqualified
                        onImplicitHeightChanged: bento.measure()  // qmllint disable unqualified
                        implicitHeight: tile.implicitHeight + 16
                        radius: 8
                        color: Qt.rgba(1, 1, 1, 0.04)
                        ColumnLayout {
                            id: tile
                            x: 8
                            y: 8
                            width: parent.width - 16
                            spacing: 3
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                SymbolIcon {
                                    name: tileCell.icon
                                    size: 9
                                    color: tileCell.tintColor
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: tileCell.title
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    font.weight: Font.Medium
                                    color: SystemColors.secondaryLabel
                                }
                            }
                            Text {
                                objectName: "tileValue"
                                text: tileCell.value
                                font.pointSize: LiquidGlassTypography.size(13)
                                font.weight: Font.Bold
                                color: SystemColors.primaryLabel
                            }
                        }
                    }
                }
            }

            // Search.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 10
                radius: 7
                color: Qt.rgba(1, 1, 1, 0.05)
                RowLayout {
                    id: searchRow
                    x: 8
                    y: 5
                    width: parent.width - 16
                    spacing: 6
                    SymbolIcon {
                        name: "magnifyingglass"
                        size: 11
                        color: SystemColors.secondaryLabel
                    }
                    TextField {
                        id: searchField
                        objectName: "searchField"
                        Layout.fillWidth: true
                        placeholderText: Texts.text.devSweeperFilterPlaceholder
                        placeholderTextColor: SystemColors.secondaryLabel
                        text: root.model.searchQuery
                        onTextEdited: root.model.searchQuery = text
                        color: SystemColors.primaryLabel
                        font.pointSize: LiquidGlassTypography.size(11)
                        padding: 0
                        background: null
                    }
                    SymbolButton {
                        objectName: "clearSearchButton"
                        visible: root.model.searchQuery.length > 0
                        symbol: "xmark.circle.fill"
                        symbolSize: 11
                        padding: 0
                        onClicked: root.model.searchQuery = ""
                    }
                }
            }

            Flow {
                id: filterRow
                objectName: "filterRow"
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: root.model.filters
                    delegate: PlainButton {
                        id: pill
                        required property string filterId
                        required property string title
                        required property bool selected
                        objectName: "filterPill_" + filterId
                        onClicked: root.model.selectFilter(pill.filterId) // qmllint disable unqualified
                        Rectangle {
                            // As wide as its title, however long a translation is; only a
                            // title wider than the whole row is cut.
                            implicitWidth: Math.max(58, Math.ceil(pillText.width) + 16)
                            implicitHeight: pillText.implicitHeight + 6
                            radius: height / 2
                            color: Qt.rgba(1, 1, 1, pill.selected ? 0.18 : 0.04)
                            Text {
                                id: pillText
                                objectName: "filterPillText"
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, Math.max(0, filterRow.width - 16)) // qmllint disable unqualified
                                text: pill.title
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10)
                                font.weight: pill.selected ? Font.DemiBold : Font.Normal
                                color: pill.selected ? SystemColors.primaryLabel : SystemColors.secondaryLabel
                            }
                        }
                    }
                }
            }

            ListView {
                id: list
                objectName: "projectList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, 180)
                clip: true
                spacing: 4
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar { policy: list.contentHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                delegate: DevProjectRow {
                    id: projectRow
                    width: ListView.view.width
                    onToggled: root.model.toggleSelection(projectRow.projectId) // qmllint disable unqualified
                    onRevealed: root.model.reveal(projectRow.projectId) // qmllint disable unqualified
                }
            }

            // Bottom bar.
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                PlainButton {
                    objectName: "selectAllButton"
                    onClicked: root.model.selectAll()
                    Text {
                        text: Texts.text.uninstallerSelectAll
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                }
                Text {
                    text: "•"
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
                PlainButton {
                    objectName: "deselectAllButton"
                    onClicked: root.model.deselectAll()
                    Text {
                        text: Texts.text.uninstallerDeselectAll
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
                PlainButton {
                    objectName: "pruneButton"
                    enabled: root.model.canPrune
                    onClicked: root.model.askToPrune()
                    Rectangle {
                        implicitWidth: pruneRow.implicitWidth + 24
                        implicitHeight: pruneRow.implicitHeight + 10
                        radius: 7
                        color: root.model.hasSelection ? SystemColors.orange : Colors.withAlpha(SystemColors.gray, 0.5)
                        Row {
                            id: pruneRow
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "trash.fill"
                                size: 11
                                color: "white"
                            }
                            Text {
                                objectName: "pruneButtonTitle"
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.model.pruneActionTitle
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Bold
                                color: "white"
                            }
                        }
                    }
                }
            }
        }

        // Empty.
        ColumnLayout {
            objectName: "emptyState"
            visible: !root.model.isScanning && !root.model.hasArtifacts
            Layout.fillWidth: true
            Layout.minimumHeight: 90
            spacing: 6
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "checkmark.seal.fill"
                size: 24
                color: SystemColors.green
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Texts.text.devSweeperEmpty
                font.pointSize: LiquidGlassTypography.size(11.5)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        Rectangle {
            objectName: "successBanner"
            visible: root.model.showSuccessBanner
            Layout.fillWidth: true
            implicitHeight: bannerRow.implicitHeight + 16
            radius: 8
            color: Colors.withAlpha(SystemColors.green, 0.12)
            RowLayout {
                id: bannerRow
                x: 8
                y: 8
                width: parent.width - 16
                spacing: 6
                SymbolIcon {
                    name: "checkmark.circle.fill"
                    size: 11
                    color: SystemColors.green
                }
                Text {
                    objectName: "successText"
                    Layout.fillWidth: true
                    text: root.model.successText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.primaryLabel
                }
            }
        }
    }

    ConfirmationAlert {
        id: confirmation
        objectName: "pruneConfirmation"
        visible: root.model.showConfirmDialog
        title: Texts.text.devPruneConfirmTitle
        message: root.model.confirmationMessage
        confirmText: Texts.text.devPruneConfirmAction
        cancelText: Texts.text.diskScanCancel
        onConfirmed: root.model.confirmPrune()
        onCancelled: root.model.dismissConfirmation()
    }
}
