import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/settings"

// The menu-bar window: the app frame holding exactly one screen (welcome, helper
// installation, settings or the main screen with its tabs), 510 pt wide and as high as the
// window's state says. Showing the window starts the dashboard's sampling and routes a first
// run; hiding it stops the sampling. The application hands over the shared services as
// initial properties when it creates the window (`MenuBarPopup`).
Item {
    id: root
    objectName: "menuBarWindow"
    implicitWidth: menuBar.windowWidth
    implicitHeight: menuBar.dashboardHeight

    // The shared services; each may be null (tests, or before the start-up sequence created it).
    /// The dashboard state (`DashboardViewModel`).
    property DashboardState viewModel: null
    /// Probed again on every showing; drives the Full Disk Access banner.
    property PermissionsManager permissions: null
    /// The junk scan the first showing starts; the bottom bar shows its estimate.
    property DiskScanModel diskScanModel: null
    property DiskHogInspector diskHogInspector: null
    /// Its purges make the memory card busy.
    property AutoPurgeMonitor autoPurgeMonitor: null
    /// The Guard tab's controller; null for the application's shared one.
    property GuardController guardController: null
    readonly property var hostWindow: root.Window.window

    MenuBarView {
        id: menuBar
        objectName: "menuBarView"
        viewModel: root.viewModel
        permissions: root.permissions
        diskScanModel: root.diskScanModel
    }

    Connections {
        target: root.hostWindow
        function onVisibleChanged() {
            if (root.hostWindow.visible)
                menuBar.windowShown()
            else
                menuBar.windowHidden()
        }
    }
    Component.onCompleted: {
        if (root.hostWindow && root.hostWindow.visible)
            menuBar.windowShown()
    }

    // Tells the detail flyout which window this is, so that it docks beside it.
    HostWindowReader {
        objectName: "hostWindowReader"
        anchors.fill: parent
    }

    AppFrame {
        anchors.fill: parent

        Item {
            id: screenArea
            clip: true

            Item {
                id: screen
                width: screenArea.width
                height: screenArea.height

                MainScreen {
                    junkScan: root.diskScanModel
                    hogInspector: root.diskHogInspector
                    autoPurgeMonitor: root.autoPurgeMonitor
                    guardController: root.guardController
                    objectName: "mainScreen"
                    anchors.fill: parent
                    visible: menuBar.showsMainScreen
                    menuBar: menuBar
                    viewModel: root.viewModel
                }
                Loader {
                    id: screenLoader
                    objectName: "screenLoader"
                    anchors.fill: parent
                    active: !menuBar.showsMainScreen
                    source: active ? menuBar.screenSource : ""
                    // Each screen is named as its own type only: naming another would load it too.
                    onLoaded: {
                        // The settings screen reports revocations through the dashboard state.
                        if (menuBar.screen === MenuBarView.WindowScreen.settings)
                            (item as SettingsView).viewModel = root.viewModel
                        else if (menuBar.screen === MenuBarView.WindowScreen.welcome) {
                            (item as WelcomeView).mode = menuBar.welcomeMode
                            menuBar.welcomeChoosingHeight = (item as WelcomeView).choosingHeight
                        }
                    }
                }
                // The screens' callbacks, by name; a screen declares the ones it has.
                Connections {
                    target: screenLoader.item
                    ignoreUnknownSignals: true
                    function onFinished() { menuBar.flow.finishWelcome() }
                    function onGrantRequested() { menuBar.flow.grantOnboarding() }
                    function onSkipRequested() { menuBar.flow.skipOnboarding() }
                    function onCloseRequested() { menuBar.flow.closeSettings() }
                    function onOnboardingRequested() { menuBar.flow.requestOnboardingFromSettings() }
                    function onModeChanged() { menuBar.welcomeMode = (screenLoader.item as WelcomeView).mode }
                    function onChoosingHeightChanged() {
                        menuBar.welcomeChoosingHeight = (screenLoader.item as WelcomeView).choosingHeight
                    }
                }
            }

            // Each screen comes in with a fade and a move from the trailing edge.
            ParallelAnimation {
                id: entrance
                NumberAnimation {
                    target: screen; property: "x"; from: screenArea.width * 0.3; to: 0
                    duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard
                }
                NumberAnimation {
                    target: screen; property: "opacity"; from: 0; to: 1
                    duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard
                }
            }
            Connections {
                target: menuBar
                function onScreenChanged() { entrance.restart() }
            }
        }
    }

    // The palette opens from the header's button or with Ctrl+K (the Command-K of its tooltip;
    // Meta+K too), on the main screen only.
    Shortcut {
        sequences: ["Ctrl+K", "Meta+K"]
        enabled: menuBar.showsMainScreen
        onActivated: menuBar.showCommandPalette = !menuBar.showCommandPalette
    }

    CommandPaletteOverlay {
        objectName: "commandPaletteOverlay"
        anchors.fill: parent
        visible: menuBar.showCommandPalette
        menuBar: menuBar
        viewModel: root.viewModel
        onDismiss: menuBar.showCommandPalette = false
        onOpenSystemReport: root.showSystemReport = true
    }

    // The system report card, above the palette; a tap on the dimmed layer closes it. Each
    // showing makes a new card, and with it a new report.
    property bool showSystemReport: false
    Item {
        objectName: "systemReportOverlay"
        anchors.fill: parent
        visible: root.showSystemReport || reportFade.running
        opacity: root.showSystemReport ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                id: reportFade
                duration: 180
                easing.type: Easing.OutCubic
            }
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
            MouseArea {
                anchors.fill: parent
                onClicked: root.showSystemReport = false
            }
        }
        Loader {
            id: reportLoader
            objectName: "systemReportLoader"
            anchors.centerIn: parent
            // 520 × 440, narrowed to fit a smaller window.
            width: Math.min(520, root.width - 16)
            height: Math.min(440, root.height - 16)
            active: root.showSystemReport
            scale: root.showSystemReport ? 1 : 0.95
            Behavior on scale {
                NumberAnimation {
                    duration: 180
                    easing.type: Easing.OutCubic
                }
            }
            source: "qrc:/zelvix/qml/Care/SystemReportModalView.qml"
            Connections {
                target: reportLoader.item
                ignoreUnknownSignals: true
                function onClose() { root.showSystemReport = false }
            }
        }
    }
}
