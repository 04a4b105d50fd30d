import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Actions"
import "qrc:/zelvix/qml/AppManagement"
import "qrc:/zelvix/qml/BatteryHealth"
import "qrc:/zelvix/qml/Network"
import "qrc:/zelvix/qml/FileTools"
import "qrc:/zelvix/qml/Sweepers"

// The tools tab: a search field and five category chips over the list of tool sections. The
// search text and the category belong to the window (they survive tab switches), so the
// window binds them both ways; each section is created afresh whenever it enters the list.
Item {
    id: root
    /// The dashboard state the actions section works with; may be null.
    property DashboardState viewModel
    property string toolsSearchQuery: ""
    property int selectedToolsCategory: ToolsPresenter.initialToolsCategory

    implicitWidth: 510
    implicitHeight: 560

    ColumnLayout {
        anchors.fill: parent
        spacing: 8

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 4
            spacing: 6

            // Search field.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: searchRow.implicitHeight + 8
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.05)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.08)

                RowLayout {
                    id: searchRow
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    spacing: 6

                    SymbolIcon {
                        name: "magnifyingglass"
                        size: 10.5
                        color: SystemColors.secondaryLabel
                    }
                    TextInput {
                        id: searchInput
                        objectName: "toolsSearchField"
                        Layout.fillWidth: true
                        text: root.toolsSearchQuery
                        onTextEdited: root.toolsSearchQuery = text
                        clip: true
                        selectByMouse: true
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.primaryLabel
                        selectionColor: DashboardPalette.accent

                        Text {
                            anchors.fill: parent
                            visible: searchInput.text.length === 0
                            text: Texts.text.searchPlaceholder
                            font: searchInput.font
                            color: SystemColors.secondaryLabel
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                    PlainButton {
                        objectName: "toolsSearchClear"
                        visible: root.toolsSearchQuery.length > 0
                        onClicked: root.toolsSearchQuery = ""
                        SymbolIcon {
                            name: "xmark.circle.fill"
                            size: 10
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            // Category chips, each an equal share of the row's width. A Row, not a layout:
            // Qt 6.4's layouts keep a removed item in their arrangement until they are polished.
            Row {
                id: categoryRow
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                spacing: 4
                Repeater {
                    id: categoryChips
                    model: ToolsPresenter.toolsCategories
                    delegate: CategoryChip {
                        required property toolsCategoryChip modelData
                        objectName: "toolsCategory_" + modelData.name
                        width: (categoryRow.width - categoryRow.spacing * (categoryChips.count - 1)) / categoryChips.count  // qmllint disable unqualified
                        title: modelData.title
                        symbol: modelData.symbol
                        selected: root.selectedToolsCategory === modelData.category  // qmllint disable unqualified
                        symbolSize: 9
                        textSize: 9.5
                        spacing: 3.5
                        verticalPadding: 4
                        minimumScale: 0.8
                        onClicked: root.selectedToolsCategory = modelData.category  // qmllint disable unqualified
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "toolsList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: list.implicitHeight + 10
            boundsBehavior: Flickable.StopAtBounds

            ColumnLayout {
                id: list
                x: 12
                width: scroller.width - 24
                spacing: 12

                Repeater {
                    model: ToolsPresenter.toolSections
                    delegate: Loader {
                        required property toolSection modelData
                        objectName: "toolSection_" + modelData.identifier
                        Layout.fillWidth: true
                        active: ToolsPresenter.isToolPresent(modelData.tool, root.toolsSearchQuery,  // qmllint disable unqualified
                                                             root.selectedToolsCategory)  // qmllint disable unqualified
                        visible: active
                        sourceComponent: root.sectionFor(modelData.tool)  // qmllint disable unqualified
                        onLoaded: {
                            if (item.hasOwnProperty("identifier"))
                                item.identifier = modelData.identifier
                        }
                    }
                }
                PellumoPromoView {
                    slot: "tools"
                    subtitleKey: "pellumoSubtitle"
                }
            }
        }
    }

    function sectionFor(tool: int): Component {
        switch (tool) {
        case ToolSections.Spotlight: return spotlightSection
        case ToolSections.Cache: return cacheSection
        case ToolSections.Actions: return actionsSection
        case ToolSections.TimeMachine: return timeMachineSection
        case ToolSections.Battery: return batterySection
        case ToolSections.Network: return networkSection
        case ToolSections.KeepAwake: return keepAwakeSection
        case ToolSections.Shredder: return shredderSection
        case ToolSections.Privacy: return privacySection
        case ToolSections.LoginItems: return startupItemsSection
        case ToolSections.Extensions: return extensionsSection
        }
        return null
    }

    Component {
        id: spotlightSection
        SpotlightIndexDoctorView {}
    }
    Component {
        id: cacheSection
        SystemCachesDeepCleanerView {}
    }
    Component {
        id: timeMachineSection
        TimeMachineExclusionView {}
    }
    Component {
        id: actionsSection
        ActionsSection { viewModel: root.viewModel }  // qmllint disable unqualified
    }
    Component {
        id: batterySection
        BatteryHealthView {}
    }
    Component {
        id: networkSection
        NetworkDoctorView {}
    }
    Component {
        id: keepAwakeSection
        KeepAwakeControlView {}
    }
    Component {
        id: shredderSection
        FileShredderView {}
    }
    Component {
        id: privacySection
        PrivacyCleanerView {}
    }
    Component {
        id: startupItemsSection
        StartupItemsView {}
    }
    Component {
        id: extensionsSection
        ExtensionsManagerView {}
    }
}
