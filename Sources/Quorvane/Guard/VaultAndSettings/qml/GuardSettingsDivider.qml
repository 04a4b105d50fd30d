import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The line between two rows of a Guard settings card.
Rectangle {
    Layout.fillWidth: true
    implicitHeight: 1
    color: DashboardPalette.cardStroke
}
