import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Guard"

// The settings screen at the Guard tab's width over the controller and the state the test made.
Rectangle {
    id: harness
    required property GuardController controller
    required property GuardSettingsModel settingsModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 700
    GuardSettingsView {
        objectName: "guardSettings"
        anchors.fill: parent
        anchors.margins: 12
        viewModel: harness.controller
        settings: harness.settingsModel
    }
}
