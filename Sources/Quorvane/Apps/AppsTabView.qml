import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Tools"
import "qrc:/zelvix/qml/AppManagement"

// The apps tab: three sub-tab chips over one application-management screen at a time, then the
// promotion card. The chosen sub-tab belongs to the window (it survives leaving the tab), so
// the window binds it both ways; the sub-tab's screen is created afresh each time it is shown.
Item {
    id: root
    /// The chosen sub-tab, an `AppsSubTabs.AppsSubTab` (the chip shows its title).
    property int selectedAppsSubTab: AppsSubTabs.AppsSubTab.uninstaller
    /// Builds the screen of a sub-tab (`subTab`, an `AppsSubTabs.AppsSubTab`); the window
    /// provides the screens of the parts that own them.
    property Component subTabScreen: defaultScreen
    /// The screens built here, for a window that provides only some sub-tabs itself.
    readonly property Component defaultSubTabScreen: defaultScreen

    implicitWidth: 510
    implicitHeight: 560

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        // A Row, not a layout, holds the chips (each an equal share of its width): Qt 6.4's
        // layouts keep a removed item in their arrangement until they are polished themselves.
        Row {
            id: subTabRow
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            spacing: 5
            Repeater {
                id: subTabChips
                model: ToolsPresenter.appsSubTabs
                delegate: CategoryChip {
                    required property appsSubTabChip modelData
                    objectName: "appsSubTab_" + modelData.name
                    width: (subTabRow.width - subTabRow.spacing * (subTabChips.count - 1)) / subTabChips.count  // qmllint disable unqualified
                    title: modelData.title
                    symbol: modelData.symbol
                    selected: root.selectedAppsSubTab === modelData.subTab  // qmllint disable unqualified
                    onClicked: root.selectedAppsSubTab = modelData.subTab  // qmllint disable unqualified
                }
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 10
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: column
                x: 12
                width: scroller.width - 24
                spacing: 14

                Loader {
                    id: screen
                    objectName: "appsSubTabScreen"
                    Layout.fillWidth: true
                    // A new screen for every sub-tab shown.
                    property int shownSubTab: root.selectedAppsSubTab
                    onShownSubTabChanged: { active = false; active = true }
                    sourceComponent: root.subTabScreen
                    onLoaded: {
                        if (item.hasOwnProperty("subTab"))
                            item.subTab = shownSubTab
                    }
                }
                Divider {
                    Layout.fillWidth: true
                    visible: root.selectedAppsSubTab !== AppsSubTabs.AppsSubTab.uninstaller
                    color: DashboardPalette.cardStroke
                }
                // The uninstaller shows its own card.
                PellumoPromoView {
                    visible: root.selectedAppsSubTab !== AppsSubTabs.AppsSubTab.uninstaller
                    slot: "apps"
                    subtitleKey: "pellumoSubtitlePhotos"
                }
            }
        }
    }

    // The uninstaller and the language pruner are built here; the window gives the dev-projects
    // sub-tab the developer-project sweeper it shares with the cleanup hub (MainScreen).
    Component {
        id: defaultScreen
        Loader {
            /// An `AppsSubTabs.AppsSubTab`; none (-1) until the apps tab gives it.
            property int subTab: -1
            sourceComponent: subTab === AppsSubTabs.AppsSubTab.uninstaller ? uninstallerScreen  // qmllint disable unqualified
                             : subTab === AppsSubTabs.AppsSubTab.languages ? languagePrunerScreen
                             : null
        }
    }
    Component {
        id: languagePrunerScreen
        AppLanguagePrunerView {
            objectName: "appLanguagePruner"
        }
    }
    Component {
        id: uninstallerScreen
        AppUninstallerView {
            objectName: "appUninstaller"
        }
    }
}
