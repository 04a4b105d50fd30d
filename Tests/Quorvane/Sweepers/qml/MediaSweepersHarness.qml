import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Sweepers"

// The messenger caches and sound libraries tabs at the hub's width, each over the test's
// own state.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 486
    height: 940
    Column {
        width: parent.width
        spacing: 20
        MessengersCacheSweeperView {
            objectName: "messengersTab"
            width: parent.width
            height: 460
            model: messengersModel
        }
        SoundLibrarySweeperView {
            objectName: "soundLibraryTab"
            width: parent.width
            height: 460
            model: soundModel
        }
    }
}
