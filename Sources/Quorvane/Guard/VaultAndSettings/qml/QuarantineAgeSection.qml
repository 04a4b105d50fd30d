import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// "Kwarantanna": the age after which vault items go for good (a stepper of 7 days, 0 to 365,
// 0 meaning never) and the vault's count with the way to it.
GuardSettingsCard {
    id: root
    property QtObject viewModel
    property QtObject settings
    readonly property int vaultCount: viewModel ? viewModel.quarantinedItems.length : 0

    title: "Kwarantanna"
    icon: "shippingbox.fill"
    rowSpacing: 10

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                Layout.fillWidth: true
                text: "Automatyczne usuwanie starych plików"
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                Layout.fillWidth: true
                text: "Trwałe usunięcie plików z kwarantanny po określonej liczbie dni (0 = nigdy)"
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(9)
                color: SystemColors.secondaryLabel
            }
        }
        Text {
            objectName: "quarantineAgeValue"
            Layout.preferredWidth: 36
            horizontalAlignment: Text.AlignRight
            text: root.settings.quarantineAgeText
            font.family: "monospace"
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: DashboardPalette.accent
        }
        ColumnLayout {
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
        Layout.fillWidth: true
        spacing: 8
        SymbolIcon {
            name: "lock.fill"
            size: 10
            color: DashboardPalette.accent
        }
        Text {
            objectName: "quarantineCount"
            Layout.fillWidth: true
            text: GuardScreenPresenters.quarantineCountText(root.vaultCount)
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.primaryLabel
        }
        PlainButton {
            objectName: "manageQuarantine"
            onClicked: root.viewModel.selectedSubTab = "quarantine"
            Text {
                text: "Zarządzaj →"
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
