import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/FileTools"

// The shredder screen over a shredder the test made.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    FileShredderView {
        objectName: "shredderScreen"
        width: parent.width
        shredder: testShredder
    }
}
