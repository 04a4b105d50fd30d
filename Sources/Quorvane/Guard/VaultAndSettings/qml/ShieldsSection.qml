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
    readonly property var shields: viewModel ? viewModel.shieldStatus : ({})

    title: "Ochrona w Tle"
    icon: "shield.fill"
    rowSpacing: 8

    GuardSettingToggle {
        objectName: "persistenceShield"
        title: "Strażnik Persystencji (FSEvents)"
        subtitle: "Wykrywanie tworzenia nowych usług launchd w czasie rzeczywistym"
        checked: root.shields.isPersistenceSentinelActive === true
        onToggled: root.viewModel.toggleShieldSwitch(GuardController.Shield.persistenceSentinel)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "downloadsShield"
        title: "Strażnik Folderu Downloads"
        subtitle: "Automatyczny audyt bezpieczeństwa nowo pobranych plików i instalatorów"
        checked: root.shields.isDownloadsWatcherActive === true
        onToggled: root.viewModel.toggleShieldSwitch(GuardController.Shield.downloadsWatcher)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "privacyShield"
        title: "Strażnik Prywatności"
        subtitle: "Monitorowanie użycia mikrofonu i kamery przez aplikacje w czasie rzeczywistym"
        checked: root.shields.isPrivacySentinelActive === true
        onToggled: root.viewModel.toggleShieldSwitch(GuardController.Shield.privacySentinel)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "networkShield"
        title: "Inspektor Sieci"
        subtitle: "Wykrywanie podejrzanych połączeń sieciowych i reverse shelli"
        checked: root.shields.isNetworkMonitorActive === true
        onToggled: root.viewModel.toggleShieldSwitch(GuardController.Shield.networkMonitor)
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "scanOnStartup"
        title: "Skan przy starcie aplikacji"
        subtitle: "Uruchamia szybki skan persystencji automatycznie po każdym otwarciu Zelvix"
        checked: root.settings.scanOnStartup
        onToggled: value => root.settings.scanOnStartup = value
    }
}
