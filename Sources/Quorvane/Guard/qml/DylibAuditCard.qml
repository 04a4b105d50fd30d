import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One finding of the dylib injection audit: its status symbol, its name with the kind of
// finding, the library's path on one line, the auditor's details (at most four lines) and the
// library's signature verdict. A suspicious finding is outlined in red. Record data is plain
// text.
GuardCard {
    id: root
    /// The presenter's card.
    property privacyHubDylibCard card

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
            // The kind follows the name, or takes the next line when the name leaves it no room.
            Flow {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    id: dylibName
                    objectName: "dylibName"
                    width: Math.min(Math.ceil(implicitWidth), parent.width)
                    text: root.card.name
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                Item {
                    width: Math.min(category.implicitWidth, parent.width)
                    height: Math.max(category.implicitHeight, dylibName.height / Math.max(1, dylibName.lineCount))
                    HubCapsuleText {
                        id: category
                        objectName: "dylibCategory"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width
                        text: root.card.categoryLabel
                        textSize: 7.5
                        weight: Font.Bold
                        textColor: root.card.categoryColor
                        fill: Qt.rgba(root.card.categoryColor.r, root.card.categoryColor.g,
                                      root.card.categoryColor.b, 0.15)
                    }
                }
            }
            Text {
                objectName: "dylibPath"
                // The library's path on this disk.
                readonly property bool elidable: true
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
                visible: root.card.hasDetails
                Layout.fillWidth: true
                text: root.card.details
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 4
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
