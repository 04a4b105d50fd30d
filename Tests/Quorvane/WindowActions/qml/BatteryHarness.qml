import QtQuick
import "qrc:/zelvix/qml/BatteryHealth"

// The battery-health screen over a model the test made.
Item {
    width: 486
    height: 520
    BatteryHealthView {
        objectName: "batteryScreen"
        width: parent.width
        model: batteryModel
    }
}
