import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The card the system caches, Spotlight and Time Machine panels sit on: content in a column
// (spacing 10) inset 12 on every side, on a card-coloured rounded shape with a 1-point border.
Rectangle {
    id: root
    default property alias content: column.data

    Layout.fillWidth: true
    implicitWidth: 460
    implicitHeight: column.implicitHeight + 24
    radius: 14
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: DashboardPalette.cardStroke

    ColumnLayout {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 10
    }
}
