import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Actions"
import "qrc:/zelvix/qml/Apps"
import "qrc:/zelvix/qml/Cleanup"
import "qrc:/zelvix/qml/Guard"
import "qrc:/zelvix/qml/Sweepers"
import "qrc:/zelvix/qml/Tools"

// The main screen: the header with the tab strip and the command-palette button, the low-disk
// banner while the monitor has an alert, then the selected tab's content (the dashboard, the
// cleanup hub, the Guard module, the apps or the tools tab).
ColumnLayout {
    id: root
    /// The window's state.
    required property MenuBarView menuBar
    /// The dashboard state; may be null.
    property DashboardState viewModel
    /// The cleanup hub's junk scan and space-hog inspector; either may be null.
    property DiskScanModel junkScan
    property DiskHogInspector hogInspector
    /// Its purges make the memory card busy; may be null.
    property AutoPurgeMonitor autoPurgeMonitor
    /// The Guard tab's controller; null for the application's shared one.
    property GuardController guardController

    // The apps and tools tabs' view state: it lives as long as the window's view, so it
    // survives switching tabs, and is never stored.
    property int selectedAppsSubTab: AppsSubTabs.AppsSubTab.uninstaller
    property int selectedToolsCategory: ToolsPresenter.initialToolsCategory
    property string toolsSearchQuery: ""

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
            ToolTip.text: Texts.text.commandPaletteTooltip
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

    SmartDiskAlertBanner {
        objectName: "smartDiskAlertBanner"
        Layout.fillWidth: true
        onOpenCleanup: root.menuBar.selectedTab = MenuBarView.Tab.cleanup
    }

    Loader {
        id: content
        objectName: "tabContent"
        Layout.fillWidth: true
        Layout.fillHeight: true
        sourceComponent: root.menuBar.showsDashboard ? dashboard
                         : root.menuBar.selectedTab === MenuBarView.Tab.cleanup ? cleanupTab
                         : root.menuBar.selectedTab === MenuBarView.Tab.guardTab ? guardTab
                         : root.menuBar.selectedTab === MenuBarView.Tab.apps ? appsTab
                         : toolsTab
    }

    Component {
        id: dashboard
        DashboardTab {
            menuBar: root.menuBar  // qmllint disable unqualified
            viewModel: root.viewModel  // qmllint disable unqualified
            autoPurgeMonitor: root.autoPurgeMonitor  // qmllint disable unqualified
        }
    }
    Component {
        id: cleanupTab
        DiskScanView {
            objectName: "cleanupHub"
            model: root.junkScan  // qmllint disable unqualified
            hogInspector: root.hogInspector  // qmllint disable unqualified
        }
    }
    Component {
        id: guardTab
        GuardRootView {
            objectName: "guardTab"
            // A window given a stand-in for the Guard controller (tests) shows that; otherwise
            // the shared controller, which naming it makes on the tab's first showing.
            controller: root.guardController ? root.guardController : GuardViewModel  // qmllint disable unqualified
        }
    }
    Component {
        id: appsTab
        AppsTabView {
            id: appsView
            objectName: "appsTab"
            selectedAppsSubTab: root.selectedAppsSubTab  // qmllint disable unqualified
            onSelectedAppsSubTabChanged: root.selectedAppsSubTab = selectedAppsSubTab  // qmllint disable unqualified
            // The dev-projects sub-tab shows the developer-project sweeper (the hub's dev-projects
            // tab shows the same one); the other sub-tabs are the apps tab's own.
            subTabScreen: Component {
                Loader {
                    id: subTabLoader
                    /// An `AppsSubTabs.AppsSubTab`; none (-1) until the apps tab gives it.
                    property int subTab: -1
                    sourceComponent: subTab === AppsSubTabs.AppsSubTab.devProjects ? devProjectsScreen : appsView.defaultSubTabScreen  // qmllint disable unqualified
                    // Bound, not copied: the sub-tab arrives after this loader has already
                    // built the apps tab's own screens for an empty one.
                    onLoaded: {
                        if (item.hasOwnProperty("subTab"))
                            item.subTab = Qt.binding(() => subTabLoader.subTab)
                    }
                }
            }
        }
    }
    Component {
        id: devProjectsScreen
        DevProjectsSweeperView {
            objectName: "devProjectsSweeper"
        }
    }
    Component {
        id: toolsTab
        ToolsTabView {
            objectName: "toolsTab"
            viewModel: root.viewModel  // qmllint disable unqualified
            toolsSearchQuery: root.toolsSearchQuery  // qmllint disable unqualified
            selectedToolsCategory: root.selectedToolsCategory  // qmllint disable unqualified
            onToolsSearchQueryChanged: root.toolsSearchQuery = toolsSearchQuery  // qmllint disable unqualified
            onSelectedToolsCategoryChanged: root.selectedToolsCategory = selectedToolsCategory  // qmllint disable unqualified
        }
    }
}
