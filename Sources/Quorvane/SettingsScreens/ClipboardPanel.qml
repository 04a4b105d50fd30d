import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The clipboard history switch, what it does, and while it is on the button that opens
// the clipboard panel.
DashboardPanel {
    id: root
    required property SettingsViewModel viewModel

    Column {
        width: parent.width
        spacing: 8

        SectionHeader { title: Texts.text.clipboardHistoryTitle }
        ToggleRow {
            objectName: "clipboardHistoryEnabled"
            title: Texts.text.clipboardHistoryToggleTitle
            checked: Settings.clipboardHistoryEnabled
            onToggled: value => Settings.clipboardHistoryEnabled = value
        }
        ScreenText {
            width: parent.width
            text: Texts.text.clipboardHistoryExplainer
            points: 10.5
            color: SystemColors.secondaryLabel
        }
        TopPadded {
            visible: Settings.clipboardHistoryEnabled
            padding: 4
            PlainButton {
                objectName: "openClipboardPanelButton"
                onClicked: root.viewModel.openClipboardPanel()
                Rectangle {
                    implicitWidth: label.implicitWidth + 20
                    implicitHeight: label.implicitHeight + 12
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.96)
                    Row {
                        id: label
                        anchors.centerIn: parent
                        spacing: 6
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "list.bullet.clipboard"
                            size: 11
                            color: Qt.rgba(0, 0, 0, 0.85)
                        }
                        ScreenText {
                            anchors.verticalCenter: parent.verticalCenter
                            text: Texts.text.clipboardHistoryOpenPanel
                            points: 11
                            font.weight: Font.DemiBold
                            wrapMode: Text.NoWrap
                            color: Qt.rgba(0, 0, 0, 0.85)
                        }
                    }
                }
            }
        }
    }
}
