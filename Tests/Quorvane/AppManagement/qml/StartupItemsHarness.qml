import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The startup items screen over a screen model the test made.
Rectangle {
    id: harness
    required property StartupItemsScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    StartupItemsView {
        objectName: "startupItemsScreen"
        width: parent.width
        screen: harness.testScreen
    }
}
