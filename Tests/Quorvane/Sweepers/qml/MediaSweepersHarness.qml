import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Sweepers"

// The messenger caches and sound libraries tabs at the hub's width, each over the test's
// own state.
Rectangle {
    id: harness
    required property MessengersCacheScreenModel messengersModel
    required property SoundLibraryScreenModel soundModel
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
            model: harness.messengersModel
        }
        SoundLibrarySweeperView {
            objectName: "soundLibraryTab"
            width: parent.width
            height: 460
            model: harness.soundModel
        }
    }
}
