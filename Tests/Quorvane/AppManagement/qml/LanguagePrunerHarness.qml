import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/AppManagement"

// The language pruner screen over a screen model the test made.
Rectangle {
    id: harness
    required property AppLanguagePrunerScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 700
    AppLanguagePrunerView {
        objectName: "languagePrunerScreen"
        width: parent.width
        screen: harness.testScreen
    }
}
