import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One card of the Guard settings: a symbol and a bold title over a rounded panel that holds
// the card's rows one under the other, each as wide as the panel. Columns rather than
// layouts throughout, so wrapped texts give their height at once whatever the width.
Column {
    id: root
    property string title
    property string icon
    /// Space between the panel's rows.
    property real rowSpacing: 8
    default property alias rows: panelRows.data

    spacing: 8

    GuardSymbolTitle {
        width: root.width
        icon: root.icon
        title: root.title
        points: 12
    }

    Rectangle {
        width: root.width
        height: panelRows.implicitHeight + 20
        radius: 10
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: DashboardPalette.cardStroke

        Column {
            id: panelRows
            x: 10
            y: 10
            width: parent.width - 20
            spacing: root.rowSpacing
            // Every row spans the panel.
            function fitChildren() {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => panelRows.width)
            }
            onChildrenChanged: fitChildren()
            Component.onCompleted: fitChildren()
        }
    }
}
