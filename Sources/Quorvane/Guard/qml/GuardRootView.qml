import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml"

// The Guard tab: the sub-tab selector, the two newest live alerts, then the selected sub-tab's
// screen, made afresh each time its sub-tab is chosen (so its own view state starts over);
// the module's one message and the open panel sit over all of it. The sub-tab, the alerts
// and the message live in the controller, so they survive leaving the tab.
Item {
    id: root
    objectName: "guardRoot"
    /// The Guard controller; naming the singleton here is what makes it, on the first showing
    /// of the tab. Tests give a stand-in with the same properties and operations.
    property GuardController controller: GuardViewModel
    /// The open panel the controller's choosers wait on.
    property DialogPathPicker picker: DialogPathPicker

    readonly property int selectedSubTab: controller ? controller.selectedSubTab : GuardSubTabs.DASHBOARD

    function select(tab: int) {
        root.controller.selectedSubTab = tab
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 4
        spacing: 8

        GuardSubTabSelector {
            objectName: "guardSubTabs"
            Layout.fillWidth: true
            pills: GuardPresenters.pills(root.selectedSubTab, root.controller.dashboard.shieldStatus, // qmllint disable type
                                         root.controller.vault.quarantinedItems.count, Texts.language)
            gear: GuardPresenters.gear(root.selectedSubTab, Texts.language)
            onChosen: tab => root.select(tab)
        }

        Column {
            id: banner
            objectName: "sentinelAlertsBanner"
            readonly property list<guardBannerAlert> rows: GuardPresenters.bannerAlerts( // qmllint disable type
                root.controller.dashboard.activeAlerts, Texts.language)
            Layout.fillWidth: true
            visible: rows.length > 0
            spacing: 6
            Repeater {
                model: banner.rows
                delegate: SentinelAlertRow {
                    required property guardBannerAlert modelData
                    objectName: "sentinelAlert_" + modelData.id
                    width: parent ? parent.width : 0
                    row: modelData
                    onQuarantine: root.controller.dashboard.quarantineAlert(modelData.id) // qmllint disable unqualified
                    onReveal: path => root.controller.revealPath(path)
                    onDismiss: root.controller.dashboard.dismissAlert(modelData.id) // qmllint disable unqualified
                }
            }
        }

        Loader {
            id: content
            objectName: "guardContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            sourceComponent: root.selectedSubTab === GuardSubTabs.SCANNER ? scannerScreen
                             : root.selectedSubTab === GuardSubTabs.FINDINGS ? findingsScreen
                             : root.selectedSubTab === GuardSubTabs.PRIVACY_NETWORK ? privacyNetworkScreen
                             : root.selectedSubTab === GuardSubTabs.QUARANTINE ? quarantineScreen
                             : root.selectedSubTab === GuardSubTabs.SETTINGS ? settingsScreen
                             : dashboardScreen
            // The new screen fades in as the old one goes.
            onLoaded: fadeIn.restart()
            NumberAnimation {
                id: fadeIn
                target: content.item
                property: "opacity"
                from: 0
                to: 1
                duration: LiquidGlass.snappyDuration
                easing: LiquidGlass.springSnappy
            }
        }
    }

    // One place per sub-tab: each builds its screen over the controller.
    Component {
        id: dashboardScreen
        GuardDashboardView {
            objectName: "guardDashboard"
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: scannerScreen
        GuardScanView {
            objectName: "guardScanner"
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: findingsScreen
        GuardFindingsView {
            objectName: "guardFindings"
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: privacyNetworkScreen
        GuardPrivacyNetworkView {
            objectName: "guardPrivacyNetwork"
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: quarantineScreen
        GuardQuarantineView {
            objectName: "guardQuarantine"
            viewModel: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: settingsScreen
        GuardSettingsView {
            objectName: "guardSettings"
            viewModel: root.controller // qmllint disable unqualified
            picker: root.picker // qmllint disable unqualified
        }
    }

    PathPickerDialog {
        objectName: "guardPathPicker"
        picker: root.picker
    }

    GuardMessageDialog {
        objectName: "guardMessage"
        visible: root.controller.showAlert
        message: root.controller.alertMessage
        onClosed: root.controller.showAlert = false
    }
}
