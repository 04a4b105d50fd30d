import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/FileTools"

// The duplicate finder over a screen model the test made.
Rectangle {
    id: harness
    required property DuplicateFinderScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    DuplicateFileFinderView {
        objectName: "duplicateScreen"
        width: parent.width
        height: parent.height
        screen: harness.testScreen
    }
}
