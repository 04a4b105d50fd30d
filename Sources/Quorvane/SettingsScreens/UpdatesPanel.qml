import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Updater"

// The running version, the check button, the offered update with the installer's progress,
// and the automatic-check switch with the date of the last check.
DashboardPanel {
    id: root
    /// The panel's state (`UpdatesPanelModel`), shared with the screen's confirmation.
    property UpdatesPanelModel updates: UpdatesPanelModel {}

    Column {
        width: parent.width
        spacing: 12

        SectionHeader { title: Texts.text.updatesTitle }
        ScreenText {
            objectName: "currentVersion"
            width: parent.width
            text: root.updates.currentVersionText
            points: 11.5
            color: SystemColors.secondaryLabel
        }
        PlainButton {
            objectName: "checkForUpdatesButton"
            enabled: !root.updates.isChecking
            onClicked: root.updates.checkNow()
            Row {
                spacing: 6
                SmallSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: root.updates.isChecking
                    color: DashboardPalette.accent
                    width: 12
                    height: 12
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !root.updates.isChecking
                    name: "arrow.triangle.2.circlepath"
                    size: 12
                    color: DashboardPalette.accent
                }
                ScreenText {
                    objectName: "updateStatusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.updates.updateStatusText
                    points: 12
                    font.weight: Font.DemiBold
                    wrapMode: Text.NoWrap
                    color: DashboardPalette.accent
                }
            }
        }
        UpdateBannerView {
            objectName: "settingsUpdateBanner"
            width: parent.width
            model: UpdateBannerModel {}
            runsUpdate: false
            onUpdatePressed: root.updates.startUpdate()
        }
        Row {
            objectName: "installProgressRow"
            visible: root.updates.installPhase !== UpdatesPanelModel.Idle && root.updates.installPhase !== UpdatesPanelModel.Done
            width: parent.width
            spacing: 6
            MetricBar {
                visible: root.updates.installPhase === UpdatesPanelModel.Downloading
                anchors.verticalCenter: parent.verticalCenter
                width: 140
                fraction: root.updates.installProgress
            }
            SmallSpinner {
                visible: root.updates.installPhase === UpdatesPanelModel.Verifying || root.updates.installPhase === UpdatesPanelModel.Installing
                anchors.verticalCenter: parent.verticalCenter
                color: SystemColors.secondaryLabel
                width: 12
                height: 12
            }
            ScreenText {
                objectName: "installProgressText"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 160
                text: root.updates.installText
                textFormat: Text.PlainText
                points: 10.5
                color: root.updates.installPhase === UpdatesPanelModel.Failed ? Qt.rgba(1, 0.27, 0.23, 0.85) : SystemColors.secondaryLabel
            }
        }
        SectionDivider {}
        ToggleRow {
            objectName: "autoUpdateCheckEnabled"
            title: Texts.text.updatesAutoCheckToggle
            checked: Settings.autoUpdateCheckEnabled
            onToggled: value => Settings.autoUpdateCheckEnabled = value
        }
        ScreenText {
            objectName: "lastCheckedText"
            width: parent.width
            text: root.updates.lastCheckedText
            points: 10.5
            color: SystemColors.secondaryLabel
        }
    }
}
