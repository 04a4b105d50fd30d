import QtQuick
import Zelvix

// "Powiadomienia Systemowe": the two notification wishes, stored at once.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings

    title: "Powiadomienia Systemowe"
    icon: "bell.fill"
    rowSpacing: 8

    GuardSettingToggle {
        objectName: "notifyOnThreat"
        title: "Powiadom o wykrytym zagrożeniu"
        subtitle: "Wysyła powiadomienie systemu macOS gdy Guard znajdzie złośliwe oprogramowanie lub anomalię"
        checked: root.settings.notifyOnThreat
        onToggled: value => root.settings.notifyOnThreat = value
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "notifyOnBaseline"
        title: "Powiadom o zmianach Baseline"
        subtitle: "Powiadamia gdy automatyczny diff wykryje nowe lub zmienione wpisy autostartu"
        checked: root.settings.notifyOnBaseline
        onToggled: value => root.settings.notifyOnBaseline = value
    }
}
