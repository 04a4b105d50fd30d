import QtQuick
import "qrc:/zelvix/designsystem"

// A horizontal divider line with a faint white overlay, as wide as its parent.
Divider {
    width: parent ? parent.width : 0
    height: 1
    color: Qt.rgba(1, 1, 1, 0.16)
}
