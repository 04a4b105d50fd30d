import QtQuick
import QtQuick.Layouts

// A horizontal divider line with a faint white overlay.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: Qt.rgba(1, 1, 1, 0.16)
}
