import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Guard"

// The Guard tab at the window's size over the test's controller and open panel; `showsRoot`
// leaves and re-enters the tab.
Rectangle {
    id: harness
    required property GuardController fakeController
    required property DialogPathPicker fakePicker
    property bool showsRoot: true
    color: DashboardPalette.backgroundTop
    width: 510
    height: 620

    Loader {
        objectName: "rootLoader"
        anchors.fill: parent
        anchors.topMargin: 8
        active: harness.showsRoot
        sourceComponent: GuardRootView {
            controller: harness.fakeController  // qmllint disable unqualified
            picker: harness.fakePicker  // qmllint disable unqualified
        }
    }
}
