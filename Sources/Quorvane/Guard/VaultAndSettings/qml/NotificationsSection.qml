import QtQuick
import Zelvix

// "Powiadomienia Systemowe": the two notification wishes, stored at once.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings

    title: Texts.text.guardSettingsNotificationsTitle
    icon: "bell.fill"
    rowSpacing: 8

    GuardSettingToggle {
        objectName: "notifyOnThreat"
        title: Texts.text.guardSettingsNotifyThreat
        subtitle: Texts.text.guardSettingsNotifyThreatSubtitle
        checked: root.settings.notifyOnThreat
        onToggled: value => root.settings.notifyOnThreat = value
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "notifyOnBaseline"
        title: Texts.text.guardSettingsNotifyBaseline
        subtitle: Texts.text.guardSettingsNotifyBaselineSubtitle
        checked: root.settings.notifyOnBaseline
        onToggled: value => root.settings.notifyOnBaseline = value
    }
}
