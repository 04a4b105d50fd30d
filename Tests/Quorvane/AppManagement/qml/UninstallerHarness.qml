import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The uninstaller over a screen model the test made.
Rectangle {
    id: harness
    required property AppUninstallerScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    AppUninstallerView {
        objectName: "uninstallerScreen"
        width: parent.width
        screen: harness.testScreen
    }
}
