import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The line between two rows of a Guard settings card, as wide as its parent.
Divider {
    width: parent ? parent.width : 0
    height: 1
    color: DashboardPalette.cardStroke
}
