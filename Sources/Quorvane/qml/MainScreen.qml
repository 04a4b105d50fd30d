import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The main screen: the header with the tab strip and the command-palette button, then the
// selected tab's content. Tabs whose screens come with later releases show a placeholder.
ColumnLayout {
    id: root
    /// The window's state (`MenuBarView`).
    property QtObject menuBar
    /// The dashboard state; may be null.
    property QtObject viewModel

    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 12
        Layout.rightMargin: 12
        Layout.topMargin: 12
        Layout.bottomMargin: 6
        spacing: 6

        TabStrip {
            id: tabStrip
            objectName: "tabStrip"
            Layout.fillWidth: true
            items: root.menuBar.tabItems
            onSelectionChanged: root.menuBar.selectedTab = selection
        }
        Binding {
            target: tabStrip
            property: "selection"
            value: root.menuBar.selectedTab
        }

        PlainButton {
            id: paletteButton
            objectName: "paletteButton"
            Layout.alignment: Qt.AlignVCenter
            onClicked: root.menuBar.showCommandPalette = !root.menuBar.showCommandPalette
            ToolTip.visible: hovered
            ToolTip.delay: 600
            ToolTip.text: "Paleta poleceń (Cmd+K)"
            Rectangle {
                implicitWidth: 26
                implicitHeight: 26
                radius: 13
                color: Qt.rgba(1, 1, 1, 0.06)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "magnifyingglass"
                    size: 11
                    color: SystemColors.primaryLabel
                }
            }
        }
    }

    Loader {
        id: content
        objectName: "tabContent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: root.menuBar.showsDashboard ? dashboard : laterTab
    }

    Component {
        id: dashboard
        DashboardTab {
            menuBar: root.menuBar
            viewModel: root.viewModel
        }
    }
    Component {
        id: laterTab
        ComingLaterPlaceholder {
            title: {
                const items = root.menuBar.tabItems
                for (let i = 0; i < items.length; ++i) {
                    if (items[i].tab === root.menuBar.selectedTab)
                        return items[i].title
                }
                return ""
            }
        }
    }
}
