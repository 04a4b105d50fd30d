import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/BatteryHealth"

// The battery-health screen over a model the test made.
Rectangle {
    id: harness
    required property BatteryHealthScreenModel batteryModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 520
    BatteryHealthView {
        objectName: "batteryScreen"
        width: parent.width
        model: harness.batteryModel
    }
}
