import QtQuick
import Zelvix
import Zelvix.DesignSystem
import Zelvix.SettingsScreens
import "qrc:/zelvix/designsystem"

// The running version, the check button and the automatic-check switch with the date of
// the last check.
DashboardPanel {
    id: root

    UpdatesPanelModel { id: updates }

    Column {
        width: parent.width
        spacing: 12

        SectionHeader { title: Texts.text.updatesTitle }
        ScreenText {
            objectName: "currentVersion"
            width: parent.width
            text: updates.currentVersionText
            points: 11.5
            color: SystemColors.secondaryLabel
        }
        PlainButton {
            objectName: "checkForUpdatesButton"
            enabled: !updates.isChecking
            onClicked: updates.checkNow()
            Row {
                spacing: 6
                SmallSpinner {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: updates.isChecking
                    color: DashboardPalette.accent
                    width: 12
                    height: 12
                }
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: !updates.isChecking
                    name: "arrow.triangle.2.circlepath"
                    size: 12
                    color: DashboardPalette.accent
                }
                ScreenText {
                    objectName: "updateStatusText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: updates.updateStatusText
                    points: 12
                    font.weight: Font.DemiBold
                    wrapMode: Text.NoWrap
                    color: DashboardPalette.accent
                }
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
            text: updates.lastCheckedText
            points: 10.5
            color: SystemColors.secondaryLabel
        }
    }
}
