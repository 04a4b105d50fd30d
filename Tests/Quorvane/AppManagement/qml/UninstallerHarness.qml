import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The uninstaller over a screen model the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    AppUninstallerView {
        objectName: "uninstallerScreen"
        width: parent.width
        screen: testScreen
    }
}
