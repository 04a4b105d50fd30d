import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The one-time request to install the privileged helper daemon, 510 pt wide. The content
// sits at the top and the two buttons at the bottom, at least 18 pt apart. The host listens to:
//   grantRequested()  the daemon was installed (the host's onGrant);
//   skipRequested()   "Later" was pressed (onSkip); an installation under way goes on.
Item {
    id: root
    signal grantRequested()
    signal skipRequested()
    property alias viewModel: onboarding

    implicitWidth: 510
    implicitHeight: content.height + 18 + buttons.height + 20

    OnboardingViewModel {
        id: onboarding
        onGranted: root.grantRequested()
    }

    Column {
        id: content
        width: parent.width
        spacing: 0

        Item {
            width: parent.width
            height: 22
        }
        Column {
            width: parent.width
            spacing: 14

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 64
                height: 64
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
                anchors.horizontalCenter: parent.horizontalCenter
                text: Texts.text.onboardingWelcome
                points: 16
                font.weight: Font.Bold
                wrapMode: Text.NoWrap
            }
            ScreenText {
                x: 20
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.onboardingBody
                points: 12
                color: SystemColors.secondaryLabel
            }
        }

        Item {
            width: parent.width
            height: 16
        }
        Rectangle {
            x: 20
            width: parent.width - 40
            height: bullets.height + 32
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.05)
            Column {
                id: bullets
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 10
                IconTextRow { icon: "checkmark.shield"; text: Texts.text.onboardingBullet1 }
                IconTextRow { icon: "lock.fill"; text: Texts.text.onboardingBullet2 }
                IconTextRow { icon: "arrow.uturn.backward"; text: Texts.text.onboardingBullet3 }
            }
        }

        TopPadded {
            visible: onboarding.hasErrorMessage
            width: parent.width
            padding: 8
            ScreenText {
                objectName: "onboardingError"
                x: 20
                width: parent.width - 40
                horizontalAlignment: Text.AlignHCenter
                text: onboarding.errorMessage
                points: 11
                color: SystemColors.red
            }
        }
    }

    Row {
        id: buttons
        x: 20
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: parent.width - 40
        spacing: 10
        readonly property real buttonWidth: (width - spacing) / 2

        PlainButton {
            objectName: "laterButton"
            width: buttons.buttonWidth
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
            width: buttons.buttonWidth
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
