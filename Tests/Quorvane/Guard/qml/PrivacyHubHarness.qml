import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Guard"

// The privacy hub over a controller the test made, at the window's width.
Rectangle {
    id: harness
    required property GuardController testController
    /// The blocker's fixture system, for the tests that give one.
    property HostBlockerConfiguration testHostBlocker: null
    color: DashboardPalette.backgroundTop
    width: 486
    height: 900
    GuardPrivacyNetworkView {
        objectName: "privacyHub"
        anchors.fill: parent
        anchors.margins: 12
        controller: harness.testController
        hostBlockerConfiguration: harness.testHostBlocker
    }
}
