import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/FileTools"

// The similar-photos finder over a screen model the test made.
Rectangle {
    id: harness
    required property SimilarPhotosScreenModel testScreen
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    SimilarPhotosFinderView {
        width: parent.width
        height: parent.height
        screen: harness.testScreen
    }
}
