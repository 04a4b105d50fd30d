import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Tools"

// The tools tab at the window's size, over the test's stand-in for the dashboard state.
Rectangle {
    id: harness
    required property DashboardState fakeViewModel
    color: DashboardPalette.backgroundTop
    width: 510
    height: 600
    ToolsTabView {
        objectName: "toolsTab"
        anchors.fill: parent
        viewModel: harness.fakeViewModel
    }
}
