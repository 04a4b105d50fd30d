import QtQuick

// A horizontal divider line with a faint white overlay, as wide as its parent.
Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: Qt.rgba(1, 1, 1, 0.16)
}
