import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The storage lens, the hub's storage-lens tab: the volume's used and free space, a bar over
// the measured categories, a card per category with its largest items, and a breadcrumb
// drill-down into folders. Items are revealed or, after a confirmation, moved to the Trash.
// The breakdown, path and listing are the shared scanner's and stay across showings.
Item {
    id: root
    /// This showing's state; tests and screenshots replace it before the screen shows.
    property StorageLensScreenModel model: StorageLensScreenModel {}

    objectName: "storageLensView"
    implicitWidth: 480
    implicitHeight: Math.max(column.implicitHeight, confirmation.visible ? confirmation.panelHeight + 40 : 0)

    Component.onCompleted: model.appeared()

    /// The bar's segment widths; `totals` is only there so that a binding re-reads them when
    /// the categories' totals change.
    function segmentWidths(totals: list<real>, barWidth: real): list<real> {
        return root.model.segmentWidths(barWidth)
    }

    ColumnLayout {
        id: column
        width: root.width
        spacing: 10

        // Overview card.
        Item {
            Layout.fillWidth: true
            implicitHeight: overview.implicitHeight + 20
            GlassCard {
                anchors.fill: parent
                cornerRadius: 11
                Item {}
            }
            RowLayout {
                id: overview
                x: 10
                y: 10
                width: parent.width - 20
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.storageLensOverviewTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(13)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        objectName: "overviewLine"
                        Layout.fillWidth: true
                        text: root.model.overviewLine
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.secondaryLabel
                    }
                }
                PlainButton {
                    objectName: "refreshButton"
                    visible: root.model.showRefresh
                    onClicked: root.model.refresh()
                    Rectangle {
                        implicitWidth: refreshRow.implicitWidth + 18
                        implicitHeight: refreshRow.implicitHeight + 9
                        radius: 7
                        color: Qt.rgba(1, 1, 1, 0.08)
                        Row {
                            id: refreshRow
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "arrow.clockwise"
                                size: 10.5
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Texts.text.refresh
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                        }
                    }
                }
            }
        }

        // Breadcrumbs.
        Rectangle {
            objectName: "breadcrumbsBar"
            visible: root.model.hasBreadcrumbs
            Layout.fillWidth: true
            implicitHeight: crumbs.implicitHeight + 10
            radius: 8
            color: Qt.rgba(1, 1, 1, 0.04)
            RowLayout {
                id: crumbs
                x: 8
                y: 5
                width: parent.width - 16
                spacing: 5
                PlainButton {
                    id: homeCapsule
                    objectName: "homeCapsule"
                    ToolTip.visible: homeCapsule.hovered
                    ToolTip.delay: 600
                    ToolTip.text: Texts.text.storageLensBackToZones
                    onClicked: root.model.goHome()
                    Rectangle {
                        implicitWidth: homeRow.implicitWidth + 14
                        implicitHeight: homeRow.implicitHeight + 7
                        radius: height / 2
                        color: Colors.withAlpha(DashboardPalette.accent, 0.14)
                        Row {
                            id: homeRow
                            anchors.centerIn: parent
                            spacing: 3
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "house.fill"
                                size: 9.5
                                color: DashboardPalette.accent
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Texts.text.storageLensRoot
                                font.pointSize: LiquidGlassTypography.size(10)
                                font.weight: Font.DemiBold
                                color: DashboardPalette.accent
                            }
                        }
                    }
                }
                PlainButton {
                    id: parentCapsule
                    objectName: "parentCapsule"
                    visible: root.model.parentTitle.length > 0
                    Layout.maximumWidth: 140
                    ToolTip.visible: parentCapsule.hovered
                    ToolTip.delay: 600
                    ToolTip.text: root.model.parentHelp
                    onClicked: root.model.goToParent()
                    Rectangle {
                        implicitWidth: parentRow.implicitWidth + 12
                        implicitHeight: parentRow.implicitHeight + 7
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.06)
                        RowLayout {
                            id: parentRow
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, 128)
                            spacing: 2
                            SymbolIcon {
                                name: "chevron.left"
                                size: 8
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                objectName: "parentTitle"
                                Layout.fillWidth: true
                                text: root.model.parentTitle
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(9.5)
                                font.weight: Font.Medium
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                }
                SymbolIcon {
                    name: "chevron.right"
                    size: 8
                    color: Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
                }
                Text {
                    objectName: "currentTitle"
                    Layout.fillWidth: true
                    text: root.model.currentTitle
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
            }
        }

        // Scanning.
        ColumnLayout {
            objectName: "scanningPlaceholder"
            visible: root.model.isScanning
            Layout.fillWidth: true
            Layout.minimumHeight: 160
            spacing: 10
            Item { Layout.fillHeight: true }
            SmallSpinner { Layout.alignment: Qt.AlignHCenter; scale: 1.3 }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.storageLensScanning
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        StorageLensFolderCard {
            objectName: "folderDrilldownView"
            visible: !root.model.isScanning && root.model.hasBreadcrumbs
            Layout.fillWidth: true
            lens: root.model
        }

        // Empty.
        ColumnLayout {
            objectName: "emptyState"
            visible: !root.model.isScanning && !root.model.hasBreadcrumbs && !root.model.hasCategories
            Layout.fillWidth: true
            Layout.minimumHeight: 120
            spacing: 8
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "circle.slash"
                size: 26
                color: SystemColors.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.storageLensEmpty
                font.pointSize: LiquidGlassTypography.size(11.5)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        // The bar and the cards.
        ColumnLayout {
            objectName: "categoryOverview"
            visible: !root.model.isScanning && !root.model.hasBreadcrumbs && root.model.hasCategories
            Layout.fillWidth: true
            spacing: 10

            Item {
                id: bar
                objectName: "segmentedStorageBar"
                Layout.fillWidth: true
                implicitHeight: 12
                // Re-read whenever the categories' totals change: they are the first argument.
                readonly property list<real> widths: root.segmentWidths(root.model.categoryTotals, width)
                Row {
                    y: 2
                    spacing: 2
                    Repeater {
                        model: root.model.categories
                        delegate: Rectangle {
                            id: segment
                            required property string cardId
                            required property string help
                            required property int index
                            required property color tintColor
                            objectName: "segment_" + cardId
                            width: bar.widths[index] || 4 // qmllint disable unqualified
                            height: 8
                            radius: 2
                            color: segment.tintColor
                            ToolTip.visible: segmentMouse.containsMouse
                            ToolTip.text: segment.help
                            MouseArea {
                                id: segmentMouse
                                anchors.fill: parent
                                hoverEnabled: true
                            }
                        }
                    }
                }
            }

            ListView {
                id: cards
                objectName: "categoryList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + 4, 340)
                clip: true
                spacing: 8
                topMargin: 2
                bottomMargin: 2
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.categories
                readonly property bool scrolls: contentHeight + 4 > height
                ScrollBar.vertical: ScrollBar { policy: cards.scrolls ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
                delegate: StorageLensCategoryCard {
                    // Clear of the scroll bar, so the chevrons stay visible.
                    width: cards.width - (cards.scrolls ? 10 : 0) // qmllint disable unqualified
                    lens: root.model // qmllint disable unqualified
                }
            }
        }
    }

    ConfirmationAlert {
        id: confirmation
        objectName: "trashConfirmation"
        visible: root.model.showTrashConfirm
        title: Texts.text.storageLensTrashConfirmTitle
        message: root.model.trashConfirmationMessage
        confirmText: Texts.text.storageLensTrashConfirmAction
        cancelText: Texts.text.diskScanCancel
        onConfirmed: root.model.confirmTrash()
        onCancelled: root.model.cancelTrash()
    }
}
