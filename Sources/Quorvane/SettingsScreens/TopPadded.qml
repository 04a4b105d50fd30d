import QtQuick

// Holds one item with a little room above it (positioners have no per-item margins).
Item {
    id: root
    property real padding: 0
    default property alias content: holder.data

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height + padding

    Item {
        id: holder
        y: root.padding
        width: root.width
        height: root.height - root.padding
    }
}
