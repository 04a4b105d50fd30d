import QtQuick
import QtQuick.Controls.Basic
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// Launch at login, the menu-bar statistics and the interface language. Picking a language
// stores it; every text on every screen is looked up again at once, while the picker's
// entries keep their own names.
DashboardPanel {
    id: root
    required property SettingsViewModel viewModel

    Column {
        width: parent.width
        spacing: 12

        SectionHeader { title: Texts.text.generalTitle }
        ToggleRow {
            objectName: "launchAtLogin"
            title: Texts.text.launchAtLogin
            checked: Settings.launchAtLoginEnabled
            onToggled: value => root.viewModel.setLaunchAtLogin(value)
        }
        SectionDivider {}
        Column {
            width: parent.width
            spacing: 4
            ToggleRow {
                objectName: "menuBarStatsEnabled"
                title: Texts.text.menuBarStatsToggleTitle
                checked: Settings.menuBarStatsEnabled
                onToggled: value => Settings.menuBarStatsEnabled = value
            }
            ScreenText {
                width: parent.width
                text: Texts.text.menuBarStatsExplainer
                points: 10.5
                color: SystemColors.secondaryLabel
            }
        }
        SectionDivider {}
        Column {
            width: parent.width
            spacing: 6
            ScreenText {
                width: parent.width
                text: Texts.text.languageTitle
                points: 12
                opacity: 0.9
            }
            ComboBox {
                id: picker
                objectName: "languagePicker"
                model: root.viewModel.languages
                textRole: "name"
                valueRole: "code"
                currentIndex: root.viewModel.languageIndex
                onActivated: index => root.viewModel.selectLanguage(index)
                implicitWidth: 160
                implicitHeight: 24
                font.pointSize: LiquidGlassTypography.size(12)
                leftPadding: 10
                rightPadding: 26

                contentItem: ScreenText {
                    text: picker.displayText
                    points: 12
                    wrapMode: Text.NoWrap
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                }
                indicator: SymbolIcon {
                    x: picker.width - width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.up.chevron.down"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
                background: Rectangle {
                    radius: 6
                    color: picker.pressed ? Qt.rgba(1, 1, 1, 0.14) : Qt.rgba(1, 1, 1, 0.08)
                    border.width: 0.5
                    border.color: Qt.rgba(1, 1, 1, 0.14)
                }
                delegate: ItemDelegate {
                    id: entry
                    required property languageEntry modelData
                    required property int index
                    width: ListView.view ? ListView.view.width : implicitWidth
                    highlighted: picker.highlightedIndex === index  // qmllint disable unqualified
                    contentItem: ScreenText {
                        text: entry.modelData.name
                        points: 12
                        wrapMode: Text.NoWrap
                        color: entry.highlighted ? "white" : SystemColors.primaryLabel
                    }
                    background: Rectangle {
                        radius: 4
                        color: entry.highlighted ? DashboardPalette.accent : "transparent"
                    }
                }
                popup: Popup {
                    y: picker.height + 2
                    width: picker.width
                    padding: 4
                    implicitHeight: contentItem.implicitHeight + 8
                    contentItem: ListView {
                        clip: true
                        implicitHeight: contentHeight
                        model: picker.popup.visible ? picker.delegateModel : null
                        currentIndex: picker.highlightedIndex
                    }
                    background: Rectangle {
                        radius: 8
                        color: DashboardPalette.cardFill
                        border.width: 1
                        border.color: Tint.faded(Qt.rgba(1, 1, 1, 1), 0.14)
                    }
                }
            }
        }
    }
}
