import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/cards"

// The fan card at the dashboard column's width; the test sets its readings.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 320
    FanSection {
        objectName: "fanSection"
        x: 12
        y: 12
        width: 462
    }
}
