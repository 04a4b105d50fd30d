import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// "Kwarantanna": the age after which vault items go for good (a stepper of 7 days, 0 to 365,
// 0 meaning never) and the vault's count with the way to it.
GuardSettingsCard {
    id: root
    property GuardController viewModel
    property GuardSettingsModel settings
    readonly property int vaultCount: viewModel ? viewModel.vault.quarantinedItems.count : 0

    title: Texts.text.guardTabQuarantine
    icon: "shippingbox.fill"
    rowSpacing: 10

    Item {
        implicitHeight: Math.max(ageTexts.implicitHeight, stepper.height)
        GuardTextPair {
            id: ageTexts
            width: parent.width - ageValue.width - stepper.width - 16
            anchors.verticalCenter: parent.verticalCenter
            title: Texts.text.guardSettingsAutoDelete
            titlePoints: 10.5
            subtitle: Texts.text.guardSettingsAutoDeleteSubtitle
        }
        Text {
            id: ageValue
            objectName: "quarantineAgeValue"
            width: 36
            anchors.right: stepper.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: root.settings.quarantineAgeText
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: DashboardPalette.accent
        }
        Column {
            id: stepper
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 1
            StepperHalf {
                objectName: "quarantineAgeUp"
                symbol: "chevron.up"
                enabled: root.settings.canLengthenQuarantineAge
                onClicked: root.settings.stepQuarantineAge(1)
            }
            StepperHalf {
                objectName: "quarantineAgeDown"
                symbol: "chevron.down"
                enabled: root.settings.canShortenQuarantineAge
                onClicked: root.settings.stepQuarantineAge(-1)
            }
        }
    }

    GuardSettingsDivider {}

    RowLayout {
        spacing: 8
        SymbolIcon {
            name: "lock.fill"
            size: 10
            color: DashboardPalette.accent
        }
        Text {
            objectName: "quarantineCount"
            Layout.fillWidth: true
            text: GuardScreenPresenters.quarantineCountText(root.vaultCount, Texts.language)
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.primaryLabel
        }
        PlainButton {
            objectName: "manageQuarantine"
            onClicked: root.viewModel.selectedSubTab = GuardSubTabs.QUARANTINE
            Text {
                text: Texts.text.guardSettingsManageQuarantine
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: Font.DemiBold
                color: DashboardPalette.accent
            }
        }
    }

    component StepperHalf: PlainButton {
        id: half
        property string symbol
        opacity: enabled ? 1 : 0.35
        Rectangle {
            implicitWidth: 20
            implicitHeight: 12
            radius: 3
            color: Qt.rgba(1, 1, 1, half.hovered && half.enabled ? 0.14 : 0.08)
            SymbolIcon {
                anchors.centerIn: parent
                name: half.symbol
                size: 7
                color: SystemColors.primaryLabel
            }
        }
    }
}
