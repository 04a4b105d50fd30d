import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Guard"

// The vault screen at the Guard tab's width over the controller the test made.
Rectangle {
    id: harness
    required property GuardController controller
    color: DashboardPalette.backgroundTop
    width: 486
    height: 620
    GuardQuarantineView {
        objectName: "vault"
        anchors.fill: parent
        anchors.margins: 12
        viewModel: harness.controller
    }
}
