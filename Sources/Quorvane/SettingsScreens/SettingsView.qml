import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The settings screen: a back button, the title and one scrolling column of six panels.
// Every control stores its value at once; there is no save step. The host shows it in
// place of the window's content and listens to:
//   closeRequested()       the back button (the host's onClose);
//   onboardingRequested()  the automation panel's grant button (onRequestOnboarding).
Item {
    id: root
    signal closeRequested()
    signal onboardingRequested()
    /// The panels' column, for the host or a screenshot to scroll or measure.
    property alias panels: column
    property alias flickable: scroller
    /// The window's dashboard state, where revoking and failed updates report; optional.
    property DashboardState viewModel: null

    implicitWidth: 510
    implicitHeight: 640

    SettingsViewModel {
        id: settingsModel
        dashboard: root.viewModel ? root.viewModel.actions : null
    }
    UpdatesPanelModel {
        id: updatesModel
        dashboard: root.viewModel ? root.viewModel.actions : null
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        PlainButton {
            objectName: "backButton"
            onClicked: root.closeRequested()
            Row {
                spacing: 4
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.left"
                    size: 12
                    color: SystemColors.secondaryLabel
                }
                ScreenText {
                    objectName: "backLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.text.back
                    points: 12
                    font.weight: Font.Medium
                    wrapMode: Text.NoWrap
                    color: SystemColors.secondaryLabel
                }
            }
        }

        ScreenText {
            objectName: "settingsTitle"
            text: Texts.text.settingsTitle
            points: 15
            font.weight: Font.Bold
            wrapMode: Text.NoWrap
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                width: scroller.width
                spacing: 12

                AutomationPanel {
                    width: parent.width
                    objectName: "automationPanel"
                    viewModel: settingsModel
                    onOnboardingRequested: root.onboardingRequested()
                }
                AlertsPanel {
                    width: parent.width
                    objectName: "alertsPanel"
                    viewModel: settingsModel
                }
                GuardianPanel {
                    width: parent.width
                    objectName: "guardianPanel"
                    viewModel: settingsModel
                }
                ClipboardPanel {
                    width: parent.width
                    objectName: "clipboardPanel"
                    viewModel: settingsModel
                }
                GeneralPanel {
                    width: parent.width
                    objectName: "generalPanel"
                    viewModel: settingsModel
                }
                UpdatesPanel {
                    width: parent.width
                    objectName: "updatesPanel"
                    updates: updatesModel
                }
            }
        }
    }

    // The install confirmation over the whole screen, once an update is prepared.
    ConfirmationAlert {
        objectName: "updateConfirmation"
        visible: updatesModel.confirmationPending
        destructive: false
        title: updatesModel.confirmationTitle
        message: Texts.text.updateConfirmInstallMessage
        confirmText: Texts.text.updateConfirmInstallButton
        cancelText: Texts.text.diskScanCancel
        onConfirmed: updatesModel.confirmInstall()
        onCancelled: updatesModel.cancelInstall()
    }
}
