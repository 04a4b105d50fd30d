import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The automatic memory cleanup: its switch works only while the helper daemon is installed;
// then the threshold and the way to revoke the daemon's access follow, otherwise the way to
// grant it.
DashboardPanel {
    id: root
    required property SettingsViewModel viewModel
    signal onboardingRequested()

    Column {
        width: parent.width
        spacing: 12

        SectionHeader { title: Texts.text.automationTitle }

        Item {
            width: parent.width
            implicitHeight: Math.max(purgeTexts.implicitHeight, purgeSwitch.implicitHeight)
            Column {
                id: purgeTexts
                anchors.left: parent.left
                anchors.right: purgeSwitch.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1
                ScreenText {
                    width: parent.width
                    text: Texts.text.autoPurgeToggleTitle
                    points: 12.5
                    font.weight: Font.Medium
                }
                ScreenText {
                    objectName: "autoPurgeSubtitle"
                    width: parent.width
                    text: root.viewModel.helperInstalled ? Texts.text.autoPurgeNoPrompt
                                                         : Texts.text.autoPurgeNeedsHelper
                    points: 10.5
                    color: SystemColors.secondaryLabel
                }
            }
            SettingsSwitch {
                id: purgeSwitch
                objectName: "autoPurgeSwitch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: Settings.autoPurgeEnabled
                enabled: root.viewModel.helperInstalled
                onToggled: value => Settings.autoPurgeEnabled = value
            }
        }

        ThresholdBlock {
            objectName: "autoPurgeThreshold"
            visible: root.viewModel.helperInstalled
            label: root.viewModel.thresholdLabel(Texts.text.thresholdLabel, Settings.autoPurgeThresholdPercent)
            value: Settings.autoPurgeThresholdPercent
            from: 5
            to: 30
            stepSize: 1
            onMoved: value => Settings.autoPurgeThresholdPercent = root.viewModel.steppedValue(value, 5, 30, 1)
        }

        ScreenText {
            objectName: "helperManagedByPackage"
            visible: root.viewModel.helperManagedByPackage
            width: parent.width
            text: Texts.text.helperManagedByPackage
            points: 10.5
            color: SystemColors.secondaryLabel
        }

        TopPadded {
            visible: root.viewModel.helperInstalled && !root.viewModel.helperManagedByPackage
            padding: 2
            PlainButton {
                objectName: "revokeButton"
                onClicked: root.viewModel.revokeAccess()
                Row {
                    spacing: 6
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "minus.circle"
                        size: 11.5
                        color: Tint.faded(SystemColors.red, 0.85)
                    }
                    ScreenText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.text.revokeAccess
                        points: 11.5
                        font.weight: Font.Medium
                        wrapMode: Text.NoWrap
                        color: Tint.faded(SystemColors.red, 0.85)
                    }
                }
            }
        }

        PlainButton {
            objectName: "grantButton"
            visible: !root.viewModel.helperInstalled
            onClicked: root.onboardingRequested()
            Row {
                spacing: 6
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "bolt.shield"
                    size: 12
                    color: DashboardPalette.accent
                }
                ScreenText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.text.grantAccess
                    points: 12
                    font.weight: Font.DemiBold
                    wrapMode: Text.NoWrap
                    color: DashboardPalette.accent
                }
            }
        }
    }
}
