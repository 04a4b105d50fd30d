import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A panel grouping one section: 14 pt of padding, the full width offered, the content at the
// top-leading corner, on a card-filled rounded rectangle (radius 14) with a 1 pt border.
Rectangle {
    id: root
    default property alias content: holder.data

    Layout.fillWidth: true
    implicitWidth: holder.childrenRect.width + 28
    implicitHeight: holder.childrenRect.height + 28
    radius: 14
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: DashboardPalette.cardStroke

    Item {
        id: holder
        x: 14
        y: 14
        width: root.width - 28
        height: root.height - 28
    }
}
