import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/FileTools"

// The large-file finder over a screen model the test made.
Rectangle {
    id: harness
    required property LargeFileFinderScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    LargeFileFinderView {
        width: parent.width
        height: parent.height
        screen: harness.testScreen
    }
}
