import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Network"

// The network doctor at the tools list's width, over a screen model the test made.
Rectangle {
    id: harness
    required property NetworkDoctorScreenModel doctorModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 520
    NetworkDoctorView {
        objectName: "networkDoctor"
        width: parent.width
        model: harness.doctorModel
    }
}
