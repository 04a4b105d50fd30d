import QtQuick
import Zelvix.DesignSystem

// The hairline between rows and sections. Every divider is this type, so the layout check
// can tell a line drawn through a text from a text beside a line.
Rectangle {
    implicitHeight: 1
    color: DashboardPalette.cardStroke
}
