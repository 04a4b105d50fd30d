import QtQuick
import Zelvix.DesignSystem

// A Guard card: a rounded rectangle in the card fill with a 1 pt inner border (the card
// stroke unless given), sized by its one child plus the padding.
Rectangle {
    id: root
    property real padding: 10
    /// The child also takes the card's height (a card stretched by its layout).
    property bool stretchesContent: false
    default property alias content: holder.data

    implicitWidth: (holder.children.length > 0 ? holder.children[0].implicitWidth : 0) + 2 * padding
    implicitHeight: (holder.children.length > 0 ? holder.children[0].implicitHeight : 0) + 2 * padding
    radius: 11
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: DashboardPalette.cardStroke

    Item {
        id: holder
        x: root.padding
        y: root.padding
        width: root.width - 2 * root.padding
        height: root.height - 2 * root.padding
        onChildrenChanged: {
            for (let i = 0; i < children.length; ++i) {
                children[i].width = Qt.binding(() => holder.width)
                if (root.stretchesContent)
                    children[i].height = Qt.binding(() => holder.height)
            }
        }
    }
}
