import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// What a tab or overlay shows until its own screens arrive: its title and a plain note.
Item {
    id: root
    property string title

    implicitWidth: column.implicitWidth + 24
    implicitHeight: column.implicitHeight + 24

    ColumnLayout {
        id: column
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 24)
        spacing: 6
        Text {
            objectName: "placeholderTitle"
            Layout.alignment: Qt.AlignHCenter
            text: root.title
            font.pointSize: LiquidGlassTypography.size(14)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "placeholderNote"
            Layout.alignment: Qt.AlignHCenter
            text: "Coming with a later release."
            font.pointSize: LiquidGlassTypography.size(11.5)
            color: SystemColors.secondaryLabel
        }
    }
}
