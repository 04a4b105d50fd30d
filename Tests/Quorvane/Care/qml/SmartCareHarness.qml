import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Care"

// The smart care card at the dashboard's width, over a card model the test made.
Rectangle {
    id: harness
    required property SmartCareCardModel cardModel
    color: DashboardPalette.backgroundTop
    width: 456
    height: 560
    SmartCareView {
        objectName: "smartCare"
        width: parent.width - 24
        x: 12
        y: 12
        model: harness.cardModel
    }
}
