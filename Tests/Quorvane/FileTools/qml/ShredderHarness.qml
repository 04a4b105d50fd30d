import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/FileTools"

// The shredder screen over a shredder the test made.
Rectangle {
    id: harness
    required property FileShredder testShredder
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    FileShredderView {
        objectName: "shredderScreen"
        width: parent.width
        shredder: harness.testShredder
    }
}
