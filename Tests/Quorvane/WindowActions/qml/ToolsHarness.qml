import QtQuick
import "qrc:/zelvix/qml/Tools"

// The tools tab at the window's size, over the test's stand-in for the dashboard state.
Item {
    width: 510
    height: 600
    ToolsTabView {
        objectName: "toolsTab"
        anchors.fill: parent
        viewModel: fakeViewModel
    }
}
