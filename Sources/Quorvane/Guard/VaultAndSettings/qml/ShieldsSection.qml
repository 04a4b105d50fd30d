import QtQuick
import QtQuick.Layouts
import Zelvix

// "Ochrona w Tle": the four shields as the controller holds them, read again on every change
// it publishes, and the scan at start-up, which is a stored preference. A shield's switch asks
// the controller to flip its own flag; the switch then follows that flag.
GuardSettingsCard {
    id: root
    property GuardController viewModel
    property GuardSettingsModel settings
    readonly property guardShieldStatus shields: viewModel ? viewModel.dashboard.shieldStatus : noShields
    /// What shows without a controller: every shield off.
    property guardShieldStatus noShields

    title: Texts.text.guardSettingsShieldsTitle
    icon: "shield.fill"
    rowSpacing: 8

    GuardSettingToggle {
        objectName: "persistenceShield"
        title: Texts.text.guardSettingsPersistenceShield
        subtitle: Texts.text.guardSettingsPersistenceShieldSubtitle
        checked: root.shields.isPersistenceSentinelActive === true
        onToggled: root.viewModel.dashboard.toggleShieldSwitch(GuardController.Shield.persistenceSentinel)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "downloadsShield"
        title: Texts.text.guardSettingsDownloadsShield
        subtitle: Texts.text.guardSettingsDownloadsShieldSubtitle
        checked: root.shields.isDownloadsWatcherActive === true
        onToggled: root.viewModel.dashboard.toggleShieldSwitch(GuardController.Shield.downloadsWatcher)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "privacyShield"
        title: Texts.text.guardShieldPrivacy
        subtitle: Texts.text.guardSettingsPrivacyShieldSubtitle
        checked: root.shields.isPrivacySentinelActive === true
        onToggled: root.viewModel.dashboard.toggleShieldSwitch(GuardController.Shield.privacySentinel)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "networkShield"
        title: Texts.text.guardSettingsNetworkShield
        subtitle: Texts.text.guardSettingsNetworkShieldSubtitle
        checked: root.shields.isNetworkMonitorActive === true
        onToggled: root.viewModel.dashboard.toggleShieldSwitch(GuardController.Shield.networkMonitor)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "scanOnStartup"
        title: Texts.text.guardSettingsScanOnStartup
        subtitle: Texts.text.guardSettingsScanOnStartupSubtitle
        checked: root.settings.scanOnStartup
        onToggled: value => root.settings.scanOnStartup = value
    }
}
