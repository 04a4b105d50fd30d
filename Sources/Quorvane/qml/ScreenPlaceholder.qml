import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// Stands in for the welcome, helper-installation and settings screens until the application
// carries them: a title, a plain note and one button that leaves the screen the way the real
// one would (welcome finished, helper step skipped, settings closed).
Item {
    id: root
    /// The screen it stands in for: "welcome", "onboarding" or "settings".
    property string screenName: "welcome"
    signal finished()
    signal skipRequested()
    signal closeRequested()

    ColumnLayout {
        anchors.centerIn: parent
        width: root.width - 48
        spacing: 14

        ComingLaterPlaceholder {
            Layout.fillWidth: true
            title: root.screenName === "welcome" ? Texts.text.welcomeTitle
                 : root.screenName === "onboarding" ? Texts.text.appName
                 : Texts.text.settingsTitle
        }
        PillButton {
            objectName: "leaveButton"
            Layout.alignment: Qt.AlignHCenter
            title: root.screenName === "welcome" ? Texts.text.welcomeSkipAll
                 : root.screenName === "onboarding" ? Texts.text.onboardingLater
                 : Texts.text.back
            onAction: {
                if (root.screenName === "welcome")
                    root.finished()
                else if (root.screenName === "onboarding")
                    root.skipRequested()
                else
                    root.closeRequested()
            }
        }
    }
}
