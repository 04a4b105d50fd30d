import QtQuick

// A button without platform chrome: its label alone is drawn and is the click target. The label
// fills the button; the button takes its size from the label.
Item {
    id: root
    default property alias content: label.data
    property alias hovered: mouse.containsMouse
    /// Off where the button's hover matters only inside something already hovered (a table
    /// row's buttons): Qt walks every hover-enabled item after each frame that changes items
    /// while the pointer rests over the window.
    property alias hoverEnabled: mouse.hoverEnabled
    signal clicked()

    implicitWidth: label.children.length > 0 ? label.children[0].implicitWidth : 0
    implicitHeight: label.children.length > 0 ? label.children[0].implicitHeight : 0

    Item {
        id: label
        anchors.fill: parent
        onChildrenChanged: { for (let i = 0; i < children.length; ++i) children[i].anchors.fill = label }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        enabled: root.enabled
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
