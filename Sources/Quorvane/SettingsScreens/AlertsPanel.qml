import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The alerts monitor's switches and thresholds. Everything below the first switch is shown
// only while alerts are on; the disk and low-battery thresholds only while their warnings
// are on. Hidden rows keep their stored values.
DashboardPanel {
    id: root
    required property SettingsViewModel viewModel

    Column {
        width: parent.width
        spacing: 12

        SectionHeader { title: Texts.text.alertsTitle }

        ToggleRow {
            objectName: "alertsEnabled"
            title: Texts.text.alertsToggleTitle
            checked: Settings.alertsEnabled
            onToggled: value => Settings.alertsEnabled = value
        }

        Column {
            objectName: "alertDetails"
            visible: Settings.alertsEnabled
            width: parent.width
            spacing: 12

            ThresholdBlock {
                objectName: "highRAMThreshold"
                label: root.viewModel.thresholdLabel(Texts.text.highRAMThresholdLabel,
                                                     Settings.highRAMAlertThresholdPercent)
                value: Settings.highRAMAlertThresholdPercent
                from: 10
                to: 60
                stepSize: 5
                onMoved: value => Settings.highRAMAlertThresholdPercent = root.viewModel.steppedValue(value, 10, 60, 5)
            }
            SectionDivider {}
            ToggleRowWithSubtitle {
                objectName: "autoMemoryPressureRelief"
                title: Texts.text.settingsAutoMemoryPressureReliefTitle
                subtitle: Texts.text.settingsAutoMemoryPressureReliefSubtitle
                checked: Settings.autoMemoryPressureRelief
                onToggled: value => Settings.autoMemoryPressureRelief = value
            }
            SectionDivider {}
            ToggleRow {
                objectName: "diskSpaceAlertEnabled"
                title: Texts.text.lowDiskAlertToggleTitle
                checked: Settings.diskSpaceAlertEnabled
                onToggled: value => Settings.diskSpaceAlertEnabled = value
            }
            ThresholdBlock {
                objectName: "diskSpaceThreshold"
                visible: Settings.diskSpaceAlertEnabled
                label: root.viewModel.thresholdLabel(Texts.text.lowDiskThresholdLabel,
                                                     Settings.diskSpaceAlertThresholdPercent)
                value: Settings.diskSpaceAlertThresholdPercent
                from: 3
                to: 25
                stepSize: 1
                onMoved: value => Settings.diskSpaceAlertThresholdPercent = root.viewModel.steppedValue(value, 3, 25, 1)
            }
            SectionDivider {}
            ToggleRowWithSubtitle {
                objectName: "battery80LimitAlertEnabled"
                title: Texts.text.settingsBattery80Alert
                subtitle: Texts.text.settingsBattery80AlertSubtitle
                checked: Settings.battery80LimitAlertEnabled
                onToggled: value => Settings.battery80LimitAlertEnabled = value
            }
            SectionDivider {}
            ToggleRow {
                objectName: "lowBatteryAlertEnabled"
                title: Texts.text.settingsLowBatteryAlert
                checked: Settings.lowBatteryAlertEnabled
                onToggled: value => Settings.lowBatteryAlertEnabled = value
            }
            ThresholdBlock {
                objectName: "lowBatteryThreshold"
                visible: Settings.lowBatteryAlertEnabled
                label: root.viewModel.thresholdLabel(Texts.text.settingsLowBatteryThreshold,
                                                     Settings.lowBatteryAlertThresholdPercent)
                value: Settings.lowBatteryAlertThresholdPercent
                from: 10
                to: 30
                stepSize: 5
                onMoved: value => Settings.lowBatteryAlertThresholdPercent = root.viewModel.steppedValue(value, 10, 30, 5)
            }
            SectionDivider {}
            ToggleRowWithSubtitle {
                objectName: "autoThrottleBackgroundApps"
                title: Texts.text.settingsAutoThrottleTitle
                subtitle: Texts.text.settingsAutoThrottleSubtitle
                checked: Settings.autoThrottleBackgroundApps
                onToggled: value => Settings.autoThrottleBackgroundApps = value
            }
            SectionDivider {}
            ToggleRowWithSubtitle {
                objectName: "quietModeEnabled"
                title: Texts.text.settingsQuietMode
                subtitle: Texts.text.settingsQuietModeSubtitle
                checked: Settings.quietModeEnabled
                onToggled: value => Settings.quietModeEnabled = value
            }
            SectionDivider {}
            ToggleRowWithSubtitle {
                objectName: "pauseAlerts"
                title: Texts.text.settingsPauseAlerts
                subtitle: Texts.text.settingsPauseAlertsSubtitle
                checked: Settings.pauseAlerts
                onToggled: value => Settings.pauseAlerts = value
            }
        }
    }
}
