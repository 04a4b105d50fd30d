import QtQuick
import Qt5Compat.GraphicalEffects

// A symbol of the clipboard strip drawn in one colour, `size` points square; a click
// target when something listens to `clicked`.
Item {
    id: root
    property string name: ""
    property real size: 12
    property color color: "black"
    property alias hovered: mouse.containsMouse
    signal clicked()

    implicitWidth: size
    implicitHeight: size

    Image {
        id: image
        anchors.fill: parent
        source: root.name.length > 0 ? "qrc:/zelvix/qml/clipboard/symbols/" + root.name + ".svg" : ""
        sourceSize: Qt.size(root.size * 3, root.size * 3)
        smooth: true
        visible: false
    }
    // The overlay tints at full strength; the colour's own alpha becomes the opacity.
    ColorOverlay {
        anchors.fill: image
        source: image
        color: Qt.rgba(root.color.r, root.color.g, root.color.b, 1)
        opacity: root.color.a
    }
    MouseArea {
        id: mouse
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
