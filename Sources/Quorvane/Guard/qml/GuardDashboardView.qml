import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard overview: the protection hero, the severity bands of the latest scan, the three
// scan tiles, the system integrity card, the shields with the ClamAV row and the pending live
// alerts. Everything it shows comes from the controller through `GuardPresenters`; it keeps
// no state of its own.
Item {
    id: root
    /// The Guard controller (`GuardRootView` passes its own).
    property GuardController controller

    readonly property guardCategoryRow categoryRow: GuardPresenters.categoryRow(controller.scanner.latestSession, Texts.language)
    readonly property guardDashboardAlerts alerts: GuardPresenters.dashboardAlerts(controller.dashboard.activeAlerts, Texts.language)

    function showFindings() {
        root.controller.selectedSubTab = GuardSubTabs.FINDINGS
    }

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 12
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            x: 2
            width: scroller.width - 4
            spacing: 12

            GuardHeroCard {
                objectName: "heroCard"
                Layout.fillWidth: true
                hero: GuardPresenters.hero(root.controller.dashboard.shieldStatus, Texts.language)
                onShowFindings: root.showFindings()
            }

            Rectangle {
                objectName: "categoryRow"
                Layout.fillWidth: true
                visible: root.categoryRow.shows
                implicitHeight: categoryContent.implicitHeight + 14
                radius: 9
                color: Colors.withAlpha(SystemColors.red, 0.06)
                border.width: 1
                border.color: Colors.withAlpha(SystemColors.red, 0.2)
                RowLayout {
                    id: categoryContent
                    x: 10
                    width: parent.width - 20
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    // A positioner, not the layout: the badges change with every audit.
                    Row {
                        spacing: categoryContent.spacing
                        visible: countBadges.count > 0
                        Repeater {
                            id: countBadges
                            model: root.categoryRow.badges
                            delegate: Rectangle {
                                id: countBadge
                                required property guardCountBadge modelData
                                objectName: "countBadge_" + modelData.label
                                implicitWidth: badgeRow.implicitWidth + 14
                                implicitHeight: badgeRow.implicitHeight + 7
                                radius: height / 2
                                color: Colors.withAlpha(modelData.color, 0.1)
                                border.width: 0.5
                                border.color: Colors.withAlpha(modelData.color, 0.3)
                                RowLayout {
                                    id: badgeRow
                                    anchors.centerIn: parent
                                    spacing: 3
                                    Text {
                                        text: countBadge.modelData.countText
                                        font.pointSize: LiquidGlassTypography.size(11)
                                        font.weight: Font.Black
                                        color: countBadge.modelData.color
                                    }
                                    Text {
                                        text: countBadge.modelData.label
                                        font.pointSize: LiquidGlassTypography.size(9)
                                        font.weight: Font.Medium
                                        color: Colors.withAlpha(countBadge.modelData.color, 0.8)
                                    }
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    PlainButton {
                        objectName: "categoryRowFindings"
                        onClicked: root.showFindings()
                        RowLayout {
                            spacing: 3
                            Text {
                                text: Texts.text.guardDashboardGoToFindings
                                font.pointSize: LiquidGlassTypography.size(9)
                                font.weight: Font.DemiBold
                                color: DashboardPalette.accent
                            }
                            SymbolIcon {
                                name: "chevron.right"
                                size: 8
                                color: DashboardPalette.accent
                            }
                        }
                    }
                }
            }

            RowLayout {
                objectName: "actionGrid"
                Layout.fillWidth: true
                spacing: 8
                GuardActionTile {
                    objectName: "quickScanTile"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "key.fill"
                    tag: Texts.text.guardQuickScanTileTag
                    title: Texts.text.guardPersistenceTitle
                    subtitle: Texts.text.guardQuickScanTileSubtitle
                    buttonText: Texts.text.guardQuickScanButton
                    onAction: root.controller.scanner.startQuickScan()
                }
                GuardActionTile {
                    objectName: "deepScanTile"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "shield.righthalf.filled"
                    tag: Texts.text.guardDeepScanTileTag
                    title: Texts.text.guardFullDiskTitle
                    subtitle: Texts.text.guardDeepScanTileSubtitle
                    buttonText: Texts.text.guardDeepScanButton
                    onAction: root.controller.scanner.startDeepScan()
                }
                GuardActionTile {
                    objectName: "customScanTile"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    symbol: "folder.badge.gearshape"
                    tag: Texts.text.guardCustomScanTileTag
                    title: Texts.text.guardCustomScanTileTitle
                    subtitle: Texts.text.guardCustomScanTileSubtitle
                    buttonText: Texts.text.guardCustomScanChoose
                    onAction: root.controller.scanner.promptCustomScanFolder()
                }
            }

            GuardIntegrityCard {
                objectName: "integrityCard"
                Layout.fillWidth: true
                integrity: GuardPresenters.integrity(root.controller.dashboard.systemIntegrityReport, Texts.language)
            }

            GuardShieldsCard {
                objectName: "shieldsCard"
                Layout.fillWidth: true
                rows: GuardShieldsListModel {
                    controller: root.controller
                    language: Texts.language
                }
                // Probed again whenever the overview redraws for a new value.
                clamAV: GuardPresenters.clamAV(root.controller.dashboard.shieldStatus, root.controller.scanner.latestSession,
                                               root.controller.dashboard.activeAlerts, root.controller.dashboard.systemIntegrityReport,
                                               Texts.language)
                onToggled: shield => root.controller.dashboard.toggleShieldSwitch(shield)
            }

            GuardDashboardAlerts {
                objectName: "dashboardAlerts"
                Layout.fillWidth: true
                visible: root.alerts.shown.length > 0
                alerts: root.alerts
                onDismissAll: root.controller.dashboard.dismissAllAlerts()
                onQuarantine: id => root.controller.dashboard.quarantineAlert(id)
                onDismiss: id => root.controller.dashboard.dismissAlert(id)
                onShowMore: root.showFindings()
            }
        }
    }
}
