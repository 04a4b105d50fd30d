import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// The uninstaller: the installed applications with search and sort, or the orphaned data of
// removed ones; choosing an application opens its detail in place of the lists. Every
// decision (order, titles, ticks, enabled buttons) comes from the screen model.
Item {
    id: root
    /// The state shown; the host's uninstaller unless a test gives another.
    property AppUninstallerScreenModel screen: AppUninstallerScreenModel {}

    implicitWidth: 480
    implicitHeight: Math.max(body.implicitHeight, alertHeight)
    readonly property real alertHeight: root.screen.removal.isConfirmingUninstall || root.screen.removal.isConfirmingReset
                                        || root.screen.orphaned.isConfirmingOrphanedMove ? 300 : 0

    Component.onCompleted: screen.appear()

    ColumnLayout {
        id: body
        width: parent.width
        spacing: 10

        AppUninstallerDetail {
            objectName: "uninstallerDetail"
            Layout.fillWidth: true
            visible: root.screen.detail.hasSelectedApp
            screen: root.screen
        }

        // Header.
        RowLayout {
            Layout.fillWidth: true
            visible: !root.screen.detail.hasSelectedApp
            Text {
                Layout.fillWidth: true
                text: Texts.text.uninstallerTitle
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(13.5)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            SmallSpinner {
                objectName: "uninstallerBusy"
                visible: root.screen.isBusy
                implicitWidth: 12
                implicitHeight: 12
            }
        }

        // Tabs.
        Flow {
            Layout.fillWidth: true
            visible: !root.screen.detail.hasSelectedApp
            spacing: 6
            Repeater {
                model: root.screen.tabs
                delegate: UninstallerTabButton {
                    required property uninstallerTabItem modelData
                    objectName: "uninstallerTab_" + modelData.name
                    title: modelData.title
                    symbol: modelData.symbol
                    current: modelData.current
                    onClicked: root.screen.selectTab(modelData.tab)  // qmllint disable unqualified
                }
            }
        }

        // Installed applications.
        ColumnLayout {
            objectName: "uninstallerInstalled"
            Layout.fillWidth: true
            visible: !root.screen.detail.hasSelectedApp && root.screen.currentTab === Uninstaller.Installed
            spacing: 8

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: search.implicitHeight + 8
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 0.5
                border.color: Qt.rgba(1, 1, 1, 0.10)
                RowLayout {
                    id: search
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    spacing: 5
                    SymbolIcon { name: "magnifyingglass"; size: 10.5; color: SystemColors.secondaryLabel }
                    TextInput {
                        id: searchField
                        objectName: "uninstallerSearch"
                        Layout.fillWidth: true
                        text: root.screen.filterQuery
                        onTextEdited: root.screen.filterQuery = text
                        clip: true
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.primaryLabel
                        selectByMouse: true
                        Text {
                            visible: searchField.text.length === 0
                            text: Texts.text.searchPlaceholder
                            font: searchField.font
                            color: SystemColors.secondaryLabel
                            opacity: 0.7
                        }
                    }
                    SymbolButton {
                        visible: root.screen.filterQuery.length > 0
                        symbol: "xmark.circle.fill"
                        symbolSize: 10
                        padding: 0
                        onClicked: root.screen.filterQuery = ""
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                PlainButton {
                    objectName: "uninstallerSort"
                    onClicked: root.screen.toggleSort()
                    Rectangle {
                        implicitWidth: sortLabel.implicitWidth + 16
                        implicitHeight: sortLabel.implicitHeight + 7
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.06)
                        border.width: 0.5
                        border.color: Qt.rgba(1, 1, 1, 0.10)
                        RowLayout {
                            id: sortLabel
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolIcon { name: root.screen.sortSymbol; size: 10; color: DashboardPalette.accent }
                            Text {
                                objectName: "uninstallerSortTitle"
                                text: root.screen.sortTitle
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                font.weight: Font.Medium
                                color: DashboardPalette.accent
                            }
                        }
                    }
                }
            }

            Flickable {
                id: appList
                objectName: "uninstallerAppList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(apps.implicitHeight, 220)
                visible: !root.screen.showsEmptyText
                contentWidth: width
                contentHeight: apps.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // A positioner holds the rows (a layout reads rows the Repeater has freed when
                // the list changes: a crash under X11 with Qt 6.4).
                Column {
                    id: apps
                    width: appList.width
                    spacing: 3
                    Repeater {
                        model: root.screen.appRows
                        delegate: PlainButton {
                            id: appButton
                            required property string appId
                            required property string name
                            required property string sizeText
                            required property string icon
                            objectName: "uninstallerApp_" + name
                            width: parent ? parent.width : 0
                            onClicked: root.screen.selectApp(appButton.appId)  // qmllint disable unqualified
                            Rectangle {
                                implicitHeight: appRow.implicitHeight + 10
                                radius: 8
                                color: Qt.rgba(1, 1, 1, 0.02)
                                RowLayout {
                                    id: appRow
                                    anchors.fill: parent
                                    anchors.leftMargin: 6
                                    anchors.rightMargin: 6
                                    spacing: 10
                                    GenericAppIcon { side: 24; source: appButton.icon }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 1
                                        Text {
                                            Layout.fillWidth: true
                                            text: appButton.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font.pointSize: LiquidGlassTypography.size(12.5)
                                            font.weight: Font.Medium
                                            color: SystemColors.primaryLabel
                                        }
                                        Text {
                                            text: appButton.sizeText
                                            font.pointSize: LiquidGlassTypography.size(10.5)
                                            color: SystemColors.secondaryLabel
                                        }
                                    }
                                    SymbolIcon { name: "chevron.right"; size: 10; color: SystemColors.secondaryLabel }
                                }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "uninstallerEmpty"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: root.screen.showsEmptyText
                text: Texts.text.uninstallerEmpty
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pointSize: LiquidGlassTypography.size(12)
                color: SystemColors.secondaryLabel
            }
        }

        OrphanedLeftoversContent {
            objectName: "uninstallerOrphaned"
            Layout.fillWidth: true
            visible: !root.screen.detail.hasSelectedApp && root.screen.currentTab === Uninstaller.Orphaned
            screen: root.screen
        }

        PellumoPromoView {
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: !root.screen.detail.hasSelectedApp
            slot: "apps"
            subtitleKey: "pellumoSubtitle"
        }
    }

    ConfirmationAlert {
        objectName: "uninstallConfirmation"
        visible: root.screen.removal.isConfirmingUninstall
        title: root.screen.removal.uninstallConfirmTitle
        message: root.screen.removal.uninstallConfirmMessage
        confirmText: Texts.text.uninstallerConfirmButton
        cancelText: Texts.text.diskScanCancel
        onConfirmed: root.screen.removal.confirmUninstall()
        onCancelled: root.screen.cancelConfirmation()
    }
    ConfirmationAlert {
        objectName: "resetConfirmation"
        visible: root.screen.removal.isConfirmingReset
        title: Texts.text.uninstallerResetConfirmTitle
        message: root.screen.removal.resetConfirmMessage
        confirmText: Texts.text.uninstallerResetConfirmAction
        cancelText: Texts.text.diskScanCancel
        onConfirmed: root.screen.removal.confirmReset()
        onCancelled: root.screen.cancelConfirmation()
    }
    ConfirmationAlert {
        objectName: "orphanedConfirmation"
        visible: root.screen.orphaned.isConfirmingOrphanedMove
        title: Texts.text.storageLensTrashConfirmTitle
        message: root.screen.orphaned.orphanedConfirmMessage
        confirmText: Texts.text.storageLensTrashConfirmAction
        cancelText: Texts.text.diskScanCancel
        onConfirmed: root.screen.orphaned.confirmTrashOrphaned()
        onCancelled: root.screen.cancelConfirmation()
        Text {
            Layout.fillWidth: true
            text: root.screen.orphaned.orphanedConfirmNames
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 4
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.primaryLabel
        }
    }
}
