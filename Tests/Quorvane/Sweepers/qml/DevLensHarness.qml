import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Sweepers"

// The developer-project sweeper at the hub's width and at the apps tab's, both over the
// test's one sweeper, and the storage lens.
Rectangle {
    id: harness
    required property DevProjectsSweeperScreenModel hubModel
    required property DevProjectsSweeperScreenModel appsModel
    required property StorageLensScreenModel lensModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 1500
    Column {
        width: parent.width
        spacing: 20
        DevProjectsSweeperView {
            objectName: "hubSweeper"
            width: parent.width
            model: harness.hubModel
        }
        DevProjectsSweeperView {
            objectName: "appsSweeper"
            width: parent.width - 24
            model: harness.appsModel
        }
        StorageLensView {
            objectName: "lens"
            width: parent.width
            model: harness.lensModel
        }
    }
}
