import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml"

// Stands in the tools list for a tool whose screen comes with another part of the system: the
// tool's name and the window's "later release" note, on a card.
WideStatusCard {
    id: root
    /// The tool's identifier in the tools table.
    property string identifier

    readonly property var titles: ({
        "shredder": "File Shredder",
        "privacy": "Privacy Cleaner",
        "extensions": "Extensions Manager"
    })

    Layout.fillWidth: true

    ComingLaterPlaceholder {
        width: parent.width
        title: root.titles[root.identifier] || root.identifier
    }
}
