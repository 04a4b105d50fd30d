import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/BatteryHealth"

// The battery-health screen over a model the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 520
    BatteryHealthView {
        objectName: "batteryScreen"
        width: parent.width
        model: batteryModel
    }
}
