import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A sweeper row's selection circle: filled in the tab's tint when selected.
PlainButton {
    id: root
    property bool selected: false
    property color tint

    objectName: "toggleSelected"
    Item {
        implicitWidth: 18
        implicitHeight: 18
        SymbolIcon {
            anchors.centerIn: parent
            name: root.selected ? "checkmark.circle.fill" : "circle"
            size: 16
            color: root.selected ? root.tint : SystemColors.secondaryLabel
        }
    }
}
