import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The overview's protection status: green and protected without active threats; red with
// their count and the button to the findings otherwise.
GuardCard {
    id: root
    /// `GuardPresenters.hero`.
    property guardHero hero
    signal showFindings()

    padding: 12
    radius: 12
    border.color: hero.hasThreatBorder ? Colors.withAlpha(SystemColors.red, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        spacing: 14
        Rectangle {
            implicitWidth: 48
            implicitHeight: 48
            radius: 24
            color: Colors.withAlpha(root.hero.color || SystemColors.green, 0.15)
            SymbolIcon {
                anchors.centerIn: parent
                name: root.hero.symbol || "shield.checkered"
                size: 24
                color: root.hero.color || SystemColors.green
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 3
            Text {
                objectName: "heroTitle"
                Layout.fillWidth: true
                text: root.hero.title || ""
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(14)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "heroSubtitle"
                Layout.fillWidth: true
                text: root.hero.subtitle || ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
        }
        GuardCapsuleButton {
            objectName: "heroFindingsButton"
            visible: (root.hero.buttonText || "").length > 0
            text: root.hero.buttonText || ""
            textSize: 11
            textColor: "white"
            fill: Colors.withAlpha(SystemColors.red, 0.8)
            horizontalPadding: 10
            verticalPadding: 5
            onClicked: root.showFindings()
        }
    }
}
