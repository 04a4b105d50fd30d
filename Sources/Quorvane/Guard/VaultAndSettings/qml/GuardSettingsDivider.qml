import QtQuick
import Zelvix.DesignSystem

// The line between two rows of a Guard settings card, as wide as its parent.
Rectangle {
    width: parent ? parent.width : 0
    height: 1
    color: DashboardPalette.cardStroke
}
