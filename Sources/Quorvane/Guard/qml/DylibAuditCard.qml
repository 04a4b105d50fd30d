import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One finding of the dylib injection audit: its status symbol, its name with the kind of
// finding, the library's path on one line, the auditor's details (at most two lines) and the
// library's signature verdict. A suspicious finding is outlined in red. Record data is plain
// text.
GuardCard {
    id: root
    /// The presenter's card.
    property var card

    readonly property color red: SystemColors.red
    objectName: "dylibCard"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: card.isSuspicious ? Qt.rgba(red.r, red.g, red.b, 0.4) : DashboardPalette.cardStroke

    RowLayout {
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 16
            implicitHeight: 16
            SymbolIcon {
                objectName: "dylibIcon"
                anchors.centerIn: parent
                name: root.card.icon
                size: 12
                color: root.card.iconColor
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "dylibName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.card.name
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                HubCapsuleText {
                    objectName: "dylibCategory"
                    Layout.maximumWidth: implicitWidth
                    Layout.fillWidth: true
                    text: root.card.categoryLabel
                    textSize: 7.5
                    weight: Font.Bold
                    textColor: root.card.categoryColor
                    fill: Qt.rgba(root.card.categoryColor.r, root.card.categoryColor.g,
                                  root.card.categoryColor.b, 0.15)
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "dylibPath"
                Layout.fillWidth: true
                text: root.card.dylibPath
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(8.5)
                font.family: "monospace"
                color: SystemColors.secondaryLabel
                FullTextToolTip {}
            }
            Text {
                objectName: "dylibDetails"
                visible: root.card.details !== null
                Layout.fillWidth: true
                text: root.card.details || ""
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: Qt.rgba(root.card.detailsColor.r, root.card.detailsColor.g, root.card.detailsColor.b,
                               root.card.isSuspicious ? 0.9 : 1)
            }
        }
        HubSignatureLabel {
            objectName: "dylibSignature"
            Layout.alignment: Qt.AlignVCenter
            label: root.card.signature
            textSize: 8
        }
    }
}
