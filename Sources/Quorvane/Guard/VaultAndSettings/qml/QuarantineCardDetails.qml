import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A vault card's details, faded in and slid down from the top while `expanded`: the digest
// with its copy button, owner and original permissions, the place in the vault, and the
// lookup. The symbols share a column and so do the labels, so the values line up.
Item {
    id: root
    property var card: ({})
    property bool expanded: false

    signal copyRequested()
    signal lookUpRequested()

    implicitHeight: expanded ? body.implicitHeight : 0
    visible: expanded || opacity > 0.01
    clip: true
    opacity: expanded ? 1 : 0

    Behavior on implicitHeight { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }
    Behavior on opacity { NumberAnimation { duration: LiquidGlass.snappyDuration } }

    ColumnLayout {
        id: body
        width: root.width
        y: root.expanded ? 0 : -8
        spacing: 7
        Behavior on y { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Qt.rgba(1, 1, 1, 0.07)
        }

        GridLayout {
            Layout.fillWidth: true
            columns: 3
            columnSpacing: 6
            rowSpacing: 6

            DetailSymbol { name: "number" }
            DetailLabel { text: "SHA-256:" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "detailsDigest"
                    Layout.fillWidth: true
                    text: root.card.digestText || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: Colors.withAlpha(SystemColors.primaryLabel, 0.85)
                }
                PlainButton {
                    objectName: "detailsCopyDigest"
                    visible: root.card.canCopyDigest === true
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: "Kopiuj SHA-256 do schowka"
                    onClicked: root.copyRequested()
                    SymbolIcon {
                        name: "doc.on.doc"
                        size: 9.5
                        color: Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
                    }
                }
            }

            DetailSymbol { name: "person.fill" }
            DetailLabel { text: "UID/GID:" }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "detailsOwner"
                    text: root.card.ownerText || ""
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "detailsPermissions"
                    text: "Prawa oryginalne: " + (root.card.permissionsText || "")
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
            }

            DetailSymbol { name: "externaldrive.badge.lock" }
            DetailLabel { text: "Vault:" }
            Text {
                objectName: "detailsVaultPath"
                Layout.fillWidth: true
                text: root.card.vaultPath || ""
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                maximumLineCount: 1
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
                FullTextToolTip {}
            }
        }

        PlainButton {
            id: lookUpButton
            objectName: "detailsLookUp"
            Layout.fillWidth: true
            onClicked: root.lookUpRequested()
            Rectangle {
                implicitHeight: lookUpRow.implicitHeight + 10
                radius: 7
                color: Colors.withAlpha(SystemColors.blue, lookUpButton.hovered ? 0.8 : 0.7)
                RowLayout {
                    id: lookUpRow
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon {
                        name: "link.badge.plus"
                        size: 9.5
                        color: "white"
                    }
                    Text {
                        text: "Sprawdź SHA-256 w VirusTotal"
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }

    component DetailSymbol: SymbolIcon {
        Layout.alignment: Qt.AlignTop
        size: 9
        color: SystemColors.secondaryLabel
    }
    component DetailLabel: Text {
        Layout.alignment: Qt.AlignTop
        font.pointSize: LiquidGlassTypography.size(8.5)
        font.weight: Font.DemiBold
        color: SystemColors.secondaryLabel
    }
}
