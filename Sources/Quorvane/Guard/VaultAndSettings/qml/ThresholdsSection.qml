import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/settings"

// "Progi Detekcji": the entropy threshold with its slider from 5.0 to 8.0 (a value stored
// outside that range is shown as stored) and the switch that hides low findings.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings

    title: Texts.text.guardSettingsThresholdsTitle
    icon: "slider.horizontal.3"
    rowSpacing: 10

    Column {
        spacing: 6
        Item {
            width: parent.width
            implicitHeight: Math.max(thresholdTitle.implicitHeight, thresholdValue.implicitHeight)
            Text {
                id: thresholdTitle
                width: parent.width - thresholdValue.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: Texts.text.guardSettingsEntropyThreshold
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                id: thresholdValue
                objectName: "entropyValue"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: root.settings.entropyValueText
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Bold
                color: root.settings.entropyColor
            }
        }
        AccentSlider {
            objectName: "entropySlider"
            width: parent.width
            from: 5.0
            to: 8.0
            stepSize: 0.1
            value: root.settings.entropyThreshold
            onMoved: root.settings.entropyThreshold = value
        }
        Text {
            objectName: "entropyExplanation"
            width: parent.width
            text: root.settings.entropyExplanation
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(8.5)
            color: SystemColors.secondaryLabel
        }
    }
    GuardSettingsDivider {}
    GuardSettingToggle {
        objectName: "ignoreLowSeverity"
        title: Texts.text.guardSettingsIgnoreLow
        subtitle: Texts.text.guardSettingsIgnoreLowSubtitle
        checked: root.settings.ignoreLowSeverity
        onToggled: value => root.settings.ignoreLowSeverity = value
    }
}
