import QtQuick
import QtQuick.Dialogs
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The startup items screen of the tools tab: the programs that start at login (searched, added
// from a file chooser, switched off) and the launchd services (filtered by state, searched,
// stopped, previewed, revealed, removed). Showing it reads both lists when they are empty.
// Every decision comes from the screen model.
GlassCard {
    id: root
    /// The screen's state; a new one with every screen.
    property StartupItemsScreenModel screen: StartupItemsScreenModel {}
    readonly property bool onLoginTab: screen.currentTab === StartupItems.LoginItems

    cornerRadius: 14
    Layout.fillWidth: true
    implicitHeight: body.implicitHeight + 24 + (question.visible ? Math.max(0, question.panelHeight - body.implicitHeight) : 0)

    Component.onCompleted: screen.appear()

    // The card fills its one child; the content sits inset inside it.
    Item {
        ColumnLayout {
            id: body
            x: 12
            y: 12
            width: root.width - 24
            spacing: 10

            // Header
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 6
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    IconBadge {
                        size: 28
                        tint: DashboardPalette.accent
                        systemImage: root.onLoginTab ? "arrow.up.forward.app" : "gearshape.2"
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.loginItemsManagerTitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(13)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Rectangle {
                        objectName: "startupCountPill"
                        readonly property int count: root.onLoginTab ? root.screen.itemCount : root.screen.agentsTab.agentCount
                        visible: count > 0
                        implicitWidth: countText.implicitWidth + 16
                        implicitHeight: countText.implicitHeight + 6
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.10)
                        border.width: 0.5
                        border.color: Qt.rgba(1, 1, 1, 0.16)
                        Text {
                            id: countText
                            anchors.centerIn: parent
                            text: parent.count
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                    }
                    SymbolButton {
                        objectName: "loginItemsAdd"
                        visible: root.onLoginTab
                        enabled: !root.screen.isLoading
                        opacity: enabled ? 1 : 0.4
                        symbol: "plus"
                        symbolSize: 11
                        padding: 5.5
                        tooltip: Texts.text.loginItemsAdd
                        onClicked: chooser.open()
                    }
                    SymbolButton {
                        objectName: "startupRefresh"
                        readonly property bool loading: root.onLoginTab ? root.screen.isLoading : root.screen.agentsTab.isLoadingAgents
                        enabled: !loading
                        opacity: enabled ? 1 : 0.4
                        symbol: "arrow.clockwise"
                        symbolSize: 11
                        padding: 5.5
                        tooltip: Texts.text.refresh
                        onClicked: root.onLoginTab ? root.screen.loadLoginItems() : root.screen.agentsTab.loadLaunchAgents()
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.loginItemsManagerExplainer
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }

            // Tabs
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 6
                Repeater {
                    model: root.screen.tabs
                    delegate: UninstallerTabButton {
                        required property startupTabChoice modelData
                        objectName: "startupTab_" + modelData.name
                        title: modelData.title
                        symbol: modelData.symbol
                        current: root.screen.currentTab === modelData.tab  // qmllint disable unqualified
                        onClicked: root.screen.currentTab = modelData.tab  // qmllint disable unqualified
                    }
                }
            }

            // Search and, on the agents tab, the state filter
            ColumnLayout {
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 6
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: searchRow.implicitHeight + 8
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.06)
                    border.width: 0.5
                    border.color: Qt.rgba(1, 1, 1, 0.10)
                    RowLayout {
                        id: searchRow
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 6
                        SymbolIcon { name: "magnifyingglass"; size: 10.5; color: SystemColors.secondaryLabel }
                        TextInput {
                            id: searchField
                            objectName: "startupSearch"
                            Layout.fillWidth: true
                            text: root.screen.filterQuery
                            onTextEdited: root.screen.filterQuery = text
                            clip: true
                            font.pointSize: LiquidGlassTypography.size(11)
                            color: SystemColors.primaryLabel
                            selectByMouse: true
                            Text {
                                visible: searchField.text.length === 0
                                text: Texts.text.searchPlaceholder
                                font: searchField.font
                                color: SystemColors.secondaryLabel
                                opacity: 0.7
                            }
                        }
                        SymbolButton {
                            visible: root.screen.filterQuery.length > 0
                            symbol: "xmark.circle.fill"
                            symbolSize: 10
                            padding: 0
                            onClicked: root.screen.filterQuery = ""
                        }
                    }
                }
                Flow {
                    Layout.fillWidth: true
                    visible: !root.onLoginTab
                    spacing: 4
                    Repeater {
                        model: root.screen.agentsTab.agentFilters
                        delegate: PlainButton {
                            id: pill
                            required property startupAgentFilterChoice modelData
                            readonly property bool selected: root.screen.agentFilter === modelData.filter  // qmllint disable unqualified
                            objectName: "agentFilter_" + modelData.name
                            onClicked: root.screen.agentFilter = modelData.filter  // qmllint disable unqualified
                            Rectangle {
                                implicitWidth: pillText.implicitWidth + 16
                                implicitHeight: pillText.implicitHeight + 7
                                radius: height / 2
                                color: pill.selected ? Colors.withAlpha(DashboardPalette.accent, 0.20) : Qt.rgba(1, 1, 1, 0.05)
                                border.width: 0.5
                                border.color: pill.selected ? Colors.withAlpha(DashboardPalette.accent, 0.50) : Qt.rgba(1, 1, 1, 0.08)
                                Text {
                                    id: pillText
                                    anchors.centerIn: parent
                                    text: pill.modelData.title
                                    textFormat: Text.PlainText
                                    font.pointSize: LiquidGlassTypography.size(10.5)
                                    font.weight: pill.selected ? Font.DemiBold : Font.Normal
                                    color: pill.selected ? DashboardPalette.accent : SystemColors.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }

            // Login items tab
            ColumnLayout {
                objectName: "loginItemsContent"
                Layout.fillWidth: true
                visible: root.onLoginTab
                spacing: 4

                Rectangle {
                    objectName: "grantPrompt"
                    visible: root.screen.loginState === StartupItems.Prompt
                    Layout.fillWidth: true
                    implicitHeight: promptRow.implicitHeight + 16
                    radius: 8
                    color: Colors.withAlpha(SystemColors.orange, 0.12)
                    RowLayout {
                        id: promptRow
                        x: 8
                        width: parent.width - 16
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        SymbolIcon { name: "hand.raised.fill"; size: 12; color: SystemColors.orange }
                        Text {
                            Layout.fillWidth: true
                            text: Texts.text.loginItemsManagerNeedsAutomation
                            textFormat: Text.PlainText
                            wrapMode: Text.WordWrap
                            font.pointSize: LiquidGlassTypography.size(11)
                            color: SystemColors.primaryLabel
                        }
                        PlainButton {
                            objectName: "grantPromptOpenSettings"
                            onClicked: root.screen.openAutomationSettings()
                            Text {
                                text: Texts.text.loginItemsManagerOpenSettings
                                textFormat: Text.PlainText
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.DemiBold
                                color: DashboardPalette.accent
                            }
                        }
                    }
                }
                RowLayout {
                    objectName: "loginItemsError"
                    visible: root.screen.loginState === StartupItems.Error
                    Layout.fillWidth: true
                    Layout.margins: 6
                    spacing: 6
                    SymbolIcon { name: "exclamationmark.triangle.fill"; size: 11; color: SystemColors.red }
                    Text {
                        Layout.fillWidth: true
                        text: root.screen.errorMessage
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
                StartupStateRow {
                    objectName: "loginItemsState"
                    visible: root.screen.loginState === StartupItems.Loading || root.screen.loginState === StartupItems.Empty
                             || root.screen.loginState === StartupItems.EmptySearch
                    kind: root.screen.loginState
                }
                // Positioners hold both tabs' rows: they change with every search, filter and
                // removal, and Qt 6.4's layouts read a row the Repeater has freed (a crash under X11).
                Column {
                    Layout.fillWidth: true
                    visible: loginRows.count > 0
                    spacing: 4
                    Repeater {
                        id: loginRows
                        model: root.screen.loginState === StartupItems.List ? root.screen.loginRows : []
                        delegate: LoginItemRow {
                            id: loginRow
                            required property int itemIndex
                            required property string revealPath
                            required name
                            required path
                            required pathHint
                            required icon
                            objectName: "loginItemRow_" + itemIndex
                            width: parent ? parent.width : 0
                            onDisable: root.screen.removeItem(loginRow.itemIndex)  // qmllint disable unqualified
                            onPreview: root.screen.previewFile(loginRow.revealPath)  // qmllint disable unqualified
                            onReveal: root.screen.revealFile(loginRow.revealPath)  // qmllint disable unqualified
                        }
                    }
                }
            }

            // Launch agents tab
            ColumnLayout {
                objectName: "launchAgentsContent"
                Layout.fillWidth: true
                visible: !root.onLoginTab
                spacing: 4

                StartupStateRow {
                    objectName: "launchAgentsState"
                    visible: root.screen.agentsTab.agentState !== StartupItems.List
                    kind: root.screen.agentsTab.agentState
                }
                ResultBanner {
                    objectName: "agentActionMessage"
                    visible: root.screen.agentsTab.agentState === StartupItems.List && root.screen.agentsTab.agentActionMessage !== ""
                    Layout.bottomMargin: 4
                    Layout.maximumWidth: parent.width
                    text: root.screen.agentsTab.agentActionMessage
                    tint: root.screen.agentsTab.agentActionIsError ? SystemColors.red : SystemColors.green
                }
                Column {
                    Layout.fillWidth: true
                    visible: agentRows.count > 0
                    spacing: 4
                    Repeater {
                        id: agentRows
                        model: root.screen.agentsTab.agentState === StartupItems.List ? root.screen.agentsTab.agentRows : []
                        delegate: LaunchAgentRow {
                            id: agentRow
                            required property string agentId
                            required title
                            required agentState
                            required statusText
                            required folder
                            required canStop
                            objectName: "agentRow_" + title
                            width: parent ? parent.width : 0
                            onStop: root.screen.agentsTab.stopLaunchAgent(agentRow.agentId)  // qmllint disable unqualified
                            onPreview: root.screen.previewFile(agentRow.agentId)  // qmllint disable unqualified
                            onReveal: root.screen.revealFile(agentRow.agentId)  // qmllint disable unqualified
                            onRemove: root.screen.agentsTab.removeLaunchAgent(agentRow.agentId)  // qmllint disable unqualified
                        }
                    }
                }
            }

            // Footer
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                Item { Layout.fillWidth: true }
                PlainButton {
                    objectName: "startupOpenSettings"
                    onClicked: root.screen.openAutostartFolder()
                    Text {
                        text: Texts.text.loginItemsManagerOpenSettings
                        textFormat: Text.PlainText
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: DashboardPalette.accent
                    }
                }
            }
        }

        FileDialog {
            id: chooser
            title: Texts.text.loginItemsAdd
            acceptLabel: Texts.text.loginItemsAdd
            fileMode: FileDialog.OpenFile
            currentFolder: root.screen.chooserFolder
            onAccepted: root.screen.addChosenFile(selectedFile)
        }

        ConfirmationAlert {
            id: question
            objectName: "deletePermanentlyQuestion"
            visible: root.screen.agentsTab.deleteQuestion !== ""
            title: Texts.text.launchAgentDeleteConfirm
            message: root.screen.agentsTab.deleteQuestion
            confirmText: Texts.text.guardQuarantineDelete
            cancelText: Texts.text.diskScanCancel
            onConfirmed: root.screen.agentsTab.answerDeleteQuestion(true)
            onCancelled: root.screen.agentsTab.answerDeleteQuestion(false)
        }
    }
}
