import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The full-width button that shows or hides the dashboard's details area.
PlainButton {
    id: root
    property bool showsDetails: false
    signal toggle()

    readonly property detailsToggleContent presented: DashboardPresenters.detailsToggle(showsDetails, Texts.language)

    onClicked: root.toggle()

    Rectangle {
        implicitWidth: row.implicitWidth
        implicitHeight: row.implicitHeight + 12
        radius: 9
        color: DashboardPalette.tileFill
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: 5
            SymbolIcon {
                name: root.presented.symbol
                size: 9
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "detailsToggleTitle"
                text: root.presented.title
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
        }
    }
}
