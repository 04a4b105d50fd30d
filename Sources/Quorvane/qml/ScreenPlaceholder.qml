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
    /// `MenuBarView.Screen` by position: 0 welcome, 1 helper installation, 2 settings.
    property int screen: 0
    signal finish()
    signal skip()
    signal close()

    ColumnLayout {
        anchors.centerIn: parent
        width: root.width - 48
        spacing: 14

        ComingLaterPlaceholder {
            Layout.fillWidth: true
            title: root.screen === 0 ? Texts.text.welcomeTitle
                 : root.screen === 1 ? Texts.text.appName
                 : Texts.text.settingsTitle
        }
        PillButton {
            objectName: "leaveButton"
            Layout.alignment: Qt.AlignHCenter
            title: root.screen === 0 ? Texts.text.welcomeSkipAll
                 : root.screen === 1 ? Texts.text.onboardingLater
                 : Texts.text.back
            onAction: {
                if (root.screen === 0)
                    root.finish()
                else if (root.screen === 1)
                    root.skip()
                else
                    root.close()
            }
        }
    }
}
