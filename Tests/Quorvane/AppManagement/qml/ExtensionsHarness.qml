import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The extensions screen over a screen model the test made.
Rectangle {
    id: harness
    required property ExtensionsManagerScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 700
    ExtensionsManagerView {
        objectName: "extensionsScreen"
        width: parent.width
        screen: harness.testScreen
    }
}
