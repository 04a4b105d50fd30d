import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import Zelvix.SettingsScreens
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The one-time request to install the privileged helper daemon. The host listens to:
//   grantRequested()  the daemon was installed (the host's onGrant);
//   skipRequested()   "Later" was pressed (onSkip); an installation under way goes on.
Item {
    id: root
    signal grantRequested()
    signal skipRequested()
    property alias viewModel: onboarding

    implicitWidth: 510
    implicitHeight: layout.implicitHeight

    OnboardingViewModel {
        id: onboarding
        onGranted: root.grantRequested()
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 14

            Rectangle {
                Layout.topMargin: 22
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 64
                implicitHeight: 64
                radius: 32
                color: Tint.faded(DashboardPalette.accent, 0.18)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "bolt.shield.fill"
                    size: 26
                    color: DashboardPalette.accent
                }
            }
            ScreenText {
                objectName: "onboardingTitle"
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.onboardingWelcome
                points: 16
                font.weight: Font.Bold
            }
            ScreenText {
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.onboardingBody
                points: 12
                color: SystemColors.secondaryLabel
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 16
            implicitHeight: bullets.implicitHeight + 32
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.05)
            ColumnLayout {
                id: bullets
                anchors.fill: parent
                anchors.margins: 16
                spacing: 10
                IconTextRow { icon: "checkmark.shield"; text: Texts.text.onboardingBullet1 }
                IconTextRow { icon: "lock.fill"; text: Texts.text.onboardingBullet2 }
                IconTextRow { icon: "arrow.uturn.backward"; text: Texts.text.onboardingBullet3 }
            }
        }

        ScreenText {
            objectName: "onboardingError"
            visible: onboarding.hasErrorMessage
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.topMargin: 8
            horizontalAlignment: Text.AlignHCenter
            text: onboarding.errorMessage
            points: 11
            color: SystemColors.red
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 18
            implicitHeight: 18
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            Layout.bottomMargin: 20
            spacing: 10

            PlainButton {
                objectName: "laterButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                onClicked: root.skipRequested()
                Rectangle {
                    implicitHeight: laterLabel.implicitHeight + 20
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.06)
                    ScreenText {
                        id: laterLabel
                        anchors.centerIn: parent
                        text: Texts.text.onboardingLater
                        points: 12
                        font.weight: Font.Medium
                        wrapMode: Text.NoWrap
                        color: SystemColors.secondaryLabel
                    }
                }
            }

            PlainButton {
                objectName: "grantButton"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                enabled: !onboarding.isInstalling
                onClicked: onboarding.grant()
                Rectangle {
                    implicitHeight: grantLabel.implicitHeight + 20
                    radius: 12
                    color: Qt.rgba(1, 1, 1, 0.96)
                    ScreenText {
                        id: grantLabel
                        objectName: "grantLabel"
                        anchors.centerIn: parent
                        visible: !onboarding.isInstalling
                        text: Texts.text.onboardingGrant
                        points: 12
                        font.weight: Font.DemiBold
                        wrapMode: Text.NoWrap
                        color: Qt.rgba(0, 0, 0, 0.85)
                    }
                    SmallSpinner {
                        objectName: "grantSpinner"
                        anchors.centerIn: parent
                        visible: onboarding.isInstalling
                        color: Qt.rgba(0, 0, 0, 0.6)
                    }
                }
            }
        }
    }
}
