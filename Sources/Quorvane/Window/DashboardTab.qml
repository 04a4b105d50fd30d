import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Actions"
import "qrc:/zelvix/qml/Updater"
import "qrc:/zelvix/qml/Care"
import "cards"

// The dashboard tab: one scrolling column (hung-applications banner, helper banner, section
// title, status card, smart care card, hero figures, the grid of live cards, the fan card, the top processes, the details
// toggle and the details area with the maintenance actions) over a divider and the bottom bar. It keeps no state: it reads the window's state and the dashboard state
// and sends every action to one of them.
ColumnLayout {
    id: root
    /// The window's state.
    required property MenuBarView menuBar
    /// The dashboard state; may be null, then every card shows its placeholder.
    property DashboardState viewModel
    /// The automatic memory purge; may be null.
    property AutoPurgeMonitor autoPurgeMonitor

    readonly property DashboardState vm: viewModel
    /// The network tile's sample while there is no state (a default value is not `available`).
    property dashboardNetwork noNetwork
    // The helper's property list is tested afresh whenever the dashboard redraws, and every
    // published sample redraws it.
    readonly property bool helperInstalled: {
        if (vm) {
            shown.memory
            vm.disk
        }
        menuBar.screen
        return menuBar.dashboard.isHelperInstalled()
    }
    // A purge by the automatic monitor makes the memory card busy too.
    readonly property bool autoPurging: autoPurgeMonitor !== null && autoPurgeMonitor.isPurging
    readonly property batteryHealthTile batteryHealth: DashboardPresenters.batteryHealth(vm ? vm.batteryHealth : noSample.batteryHealth,
                                                                                         Texts.language)

    // What the cards read while there is no dashboard state: records without a sample.
    QtObject {
        id: noSample
        property dashboardMemory memory
        property dashboardDisk disk
        property dashboardCPU cpu
        property dashboardBattery battery
        property dashboardBatteryHealth batteryHealth
    }

    // The figures the processor and memory pages go on sampling, as the cards show them: the
    // state's own, written as each is announced, beside an open page too (the dashboard stays
    // in view, so it follows every sample). Bound only until the tab is made.
    QtObject {
        id: shown
        property dashboardMemory memory: root.vm ? root.vm.memory : noSample.memory
        property list<real> memoryHistory: root.vm ? root.vm.memoryHistory : []
        property dashboardCPU cpu: root.vm ? root.vm.cpu : noSample.cpu
        property list<real> cpuHistory: root.vm ? root.vm.cpuHistory : []
        property real cpuTemperatureCelsius: root.vm ? root.vm.cpuTemperatureCelsius : NaN
        property real uptimeSeconds: root.vm ? root.vm.uptimeSeconds : NaN
    }
    function showFigures() {
        shown.memory = vm ? vm.memory : noSample.memory
        shown.memoryHistory = vm ? vm.memoryHistory : []
        shown.cpu = vm ? vm.cpu : noSample.cpu
        shown.cpuHistory = vm ? vm.cpuHistory : []
        shown.cpuTemperatureCelsius = vm ? vm.cpuTemperatureCelsius : NaN
        shown.uptimeSeconds = vm ? vm.uptimeSeconds : NaN
    }
    Connections {
        target: root.vm
        function onMemoryChanged() { shown.memory = root.vm.memory }
        function onMemoryHistoryChanged() { shown.memoryHistory = root.vm.memoryHistory }
        function onCpuChanged() { shown.cpu = root.vm.cpu }
        function onCpuHistoryChanged() { shown.cpuHistory = root.vm.cpuHistory }
        function onCpuTemperatureCelsiusChanged() { shown.cpuTemperatureCelsius = root.vm.cpuTemperatureCelsius }
        function onUptimeSecondsChanged() { shown.uptimeSeconds = root.vm.uptimeSeconds }
    }
    onVmChanged: showFigures()
    // The values the bindings gave, written once: from here on only `showFigures` and the
    // announcements write them.
    Component.onCompleted: showFigures()

    spacing: 0

    Flickable {
        id: scroller
        objectName: "dashboardScroller"
        Layout.fillWidth: true
        Layout.fillHeight: true
        contentWidth: width
        contentHeight: column.implicitHeight + 12 + 10
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: column
            x: 12
            y: 12
            width: scroller.width - 24
            spacing: 10

            HungAppsBannerView {
                objectName: "hungAppsBanner"
                Layout.fillWidth: true
                viewModel: root.vm
            }

            CTABanner {
                objectName: "helperBanner"
                visible: !root.helperInstalled
                Layout.fillWidth: true
                title: Texts.text.ctaUnlockAutomation
                onAction: root.menuBar.showOnboarding = true
            }

            CTABanner {
                objectName: "fullDiskAccessBanner"
                visible: root.menuBar.dashboard.showsFullDiskAccessBanner
                Layout.fillWidth: true
                title: Texts.text.fdaBannerTitle
                hasDismiss: true
                onAction: root.menuBar.dashboard.openFullDiskAccessSettings()
                onDismiss: root.menuBar.dashboard.dismissFullDiskAccessBanner()
            }

            UpdateBannerView {
                objectName: "updateBanner"
                Layout.fillWidth: true
                model: UpdateBannerModel {}
            }

            Text {
                objectName: "sectionTitle"
                text: Texts.text.moreAboutThisMac
                topPadding: root.helperInstalled ? 2 : 0
                font.pointSize: LiquidGlassTypography.size(14)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }

            StatusCard {
                objectName: "statusCard"
                Layout.fillWidth: true
                helperInstalled: root.helperInstalled
                lastActionMessage: root.vm ? root.vm.actions.lastActionMessage : ""
                lastActionWasError: root.vm ? root.vm.actions.lastActionWasError : false
                uptimeSeconds: shown.uptimeSeconds
                onCheckNow: root.menuBar.dashboard.refreshNow()
            }

            SmartCareView {
                objectName: "smartCareCard"
                Layout.fillWidth: true
                model: SmartCareCardModel {}
            }

            HeroSummaryRow {
                objectName: "heroRow"
                Layout.fillWidth: true
                memory: shown.memory
                disk: root.vm ? root.vm.disk : noSample.disk
                cpu: shown.cpu
                appeared: root.menuBar.appeared
            }

            GridLayout {
                id: grid
                objectName: "cardGrid"
                Layout.fillWidth: true
                columns: 2
                rowSpacing: 8
                columnSpacing: 8

                property real rise: root.menuBar.appeared ? 0 : 12
                opacity: root.menuBar.appeared ? 1 : 0
                transform: Translate { y: grid.rise }
                Behavior on opacity {
                    SequentialAnimation {
                        PauseAnimation { duration: 80 }
                        NumberAnimation { duration: LiquidGlass.bouncyDuration; easing: LiquidGlass.springBouncy }
                    }
                }
                Behavior on rise {
                    SequentialAnimation {
                        PauseAnimation { duration: 80 }
                        NumberAnimation { duration: LiquidGlass.bouncyDuration; easing: LiquidGlass.springBouncy }
                    }
                }

                DetailTile {
                    objectName: "memoryTile"
                    kind: DetailPanelKinds.DetailPanelKind.memory
                    menuBar: root.menuBar
                    MemoryCard {
                        objectName: "memoryCard"
                        stats: shown.memory
                        history: shown.memoryHistory
                        isPurging: (root.vm ? root.vm.actions.isPurgingManually === true : false) || root.autoPurging
                        freedText: root.vm ? root.vm.actions.lastPurgeFreedText : ""
                        onPurge: if (root.vm) root.vm.actions.purgeMemoryNow()
                    }
                }
                DetailTile {
                    objectName: "cpuTile"
                    kind: DetailPanelKinds.DetailPanelKind.cpu
                    menuBar: root.menuBar
                    CPUCard {
                        objectName: "cpuCard"
                        stats: shown.cpu
                        history: shown.cpuHistory
                        thermalLevel: root.vm ? root.vm.thermalLevel : "unknown"
                        temperatureCelsius: shown.cpuTemperatureCelsius
                        isRejuvenating: root.vm ? root.vm.processes.isRejuvenatingProcesses === true : false
                        onRejuvenate: if (root.vm) root.vm.processes.rejuvenateBackgroundProcesses()
                    }
                }
                DetailTile {
                    objectName: "networkTile"
                    kind: DetailPanelKinds.DetailPanelKind.network
                    menuBar: root.menuBar
                    NetworkSection {
                        objectName: "networkSection"
                        network: root.vm ? root.vm.network : root.noNetwork
                    }
                }
                DetailTile {
                    objectName: "diskTile"
                    kind: DetailPanelKinds.DetailPanelKind.disk
                    menuBar: root.menuBar
                    DiskCard {
                        objectName: "diskCard"
                        stats: root.vm ? root.vm.disk : noSample.disk
                        isCleaning: false
                        onClean: root.menuBar.dashboard.openCleanup()
                    }
                }
                DetailTile {
                    objectName: "batteryTile"
                    kind: DetailPanelKinds.DetailPanelKind.battery
                    menuBar: root.menuBar
                    BatteryCard {
                        objectName: "batteryCard"
                        stats: root.vm ? root.vm.battery : noSample.battery
                    }
                }
                BatteryHealthTile {
                    objectName: "batteryHealthTile"
                    visible: root.batteryHealth.present
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: (grid.width - grid.columnSpacing) / 2
                    reading: root.batteryHealth
                }
            }

            FanSection {
                objectName: "fanSection"
                Layout.fillWidth: true
                fans: root.vm ? root.vm.fans : []
                displayCeilingRPM: 6500
                thermalLevel: root.vm ? root.vm.thermalLevel : "unknown"
            }

            TopProcessesSection {
                objectName: "topProcessesSection"
                visible: root.vm !== null && root.vm.processes.topProcessRows.count > 0
                Layout.fillWidth: true
                viewModel: root.vm
            }

            DetailsToggle {
                objectName: "detailsToggle"
                Layout.fillWidth: true
                showsDetails: root.menuBar.showsDetails
                onToggle: root.menuBar.showsDetails = !root.menuBar.showsDetails
            }

            ActionsSection {
                objectName: "actionsSection"
                visible: root.menuBar.showsDetails
                Layout.fillWidth: true
                viewModel: root.vm
            }

            Text {
                objectName: "batteryAdvice"
                visible: root.menuBar.showsDetails && root.batteryHealth.present
                Layout.fillWidth: true
                leftPadding: 2
                rightPadding: 2
                text: root.batteryHealth.present ? root.batteryHealth.advice : ""
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10)
                color: SystemColors.secondaryLabel
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.preferredHeight: 1
        color: DashboardPalette.cardStroke
    }

    BottomBar {
        objectName: "bottomBar"
        Layout.fillWidth: true
        centerTitle: DashboardPresenters.junkPromptTitle(root.menuBar.diskScanModel ? root.menuBar.diskScanModel.totalJunkBytes
                                                                                    : NaN, Texts.language)
        onCenterTap: root.menuBar.dashboard.openCleanup()
        onQuit: root.menuBar.dashboard.quitApplication()
        onSettings: root.menuBar.showSettings = true
    }
}
