import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The network doctor's card style: a left-aligned column inset 10 points on a faint fill with
// rounded corners. Its children are the column's rows.
Rectangle {
    id: root
    default property alias content: column.data
    property real spacing: 8

    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 20
    radius: 8
    color: Colors.withAlpha(SystemColors.primaryLabel, 0.025)

    ColumnLayout {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: root.spacing
    }
}
