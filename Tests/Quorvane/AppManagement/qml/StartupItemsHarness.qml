import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The startup items screen over a screen model the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    StartupItemsView {
        objectName: "startupItemsScreen"
        width: parent.width
        screen: testScreen
    }
}
