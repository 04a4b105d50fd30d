import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Cleanup"

// The local snapshots and desktop clutter tabs at the hub's width, each over the test's own
// state.
Rectangle {
    id: harness
    required property APFSSnapshotsScreenModel snapshotsModel
    required property DesktopClutterScreenModel clutterModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 920
    Column {
        width: parent.width
        spacing: 20
        APFSSnapshotsView {
            objectName: "snapshotsTab"
            width: parent.width
            height: 450
            model: harness.snapshotsModel
        }
        DesktopClutterCleanerView {
            objectName: "clutterTab"
            width: parent.width
            height: 450
            model: harness.clutterModel
        }
    }
}
