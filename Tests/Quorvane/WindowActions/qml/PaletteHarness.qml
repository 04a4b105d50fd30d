import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Tools"

// The command palette alone, recording what it asks of the window.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 480
    height: 420
    property var requests: []

    CommandPaletteView {
        objectName: "palette"
        anchors.centerIn: parent
        onCloseRequested: parent.requests = parent.requests.concat(["close"])
        onSelectTab: (tab) => parent.requests = parent.requests.concat(["tab " + tab])
        onPurgeRAM: parent.requests = parent.requests.concat(["purge"])
    }
}
