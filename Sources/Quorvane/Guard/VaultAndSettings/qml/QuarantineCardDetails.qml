import QtQuick
import QtQuick.Controls
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A vault card's details, faded in and slid down from the top while `expanded`: the digest
// with its copy button, owner and original permissions, the place in the vault, and the
// lookup. The symbols share a column and so do the labels, so the values line up.
Item {
    id: root
    property guardVaultCard card
    property bool expanded: false

    signal copyRequested()
    signal lookUpRequested()

    /// Where the values start: after the symbol column and the widest label.
    readonly property real valueX: 20 + Math.max(digestLabel.advanceWidth, ownerLabel.advanceWidth,
                                                      vaultLabel.advanceWidth) + 6

    implicitHeight: expanded ? body.implicitHeight : 0
    visible: expanded || opacity > 0.01
    clip: true
    opacity: expanded ? 1 : 0

    Behavior on implicitHeight { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }
    Behavior on opacity { NumberAnimation { duration: LiquidGlass.snappyDuration } }

    Column {
        id: body
        width: root.width
        y: root.expanded ? 0 : -8
        spacing: 7
        Behavior on y { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }

        Divider {
            width: parent.width
            height: 1
            color: Qt.rgba(1, 1, 1, 0.07)
        }

        DetailRow {
            symbol: "number"
            label: "SHA-256:"
            implicitHeight: Math.max(digest.implicitHeight, 12)
            Text {
                id: digest
                objectName: "detailsDigest"
                x: root.valueX
                width: parent.width - x - (copy.visible ? copy.width + 4 : 0)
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
                id: copy
                objectName: "detailsCopyDigest"
                anchors.right: parent.right
                visible: root.card.canCopyDigest === true
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardVaultCopyDigestHelp
                onClicked: root.copyRequested()
                SymbolIcon {
                    name: "doc.on.doc"
                    size: 9.5
                    color: Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
                }
            }
        }

        DetailRow {
            symbol: "person.fill"
            label: "UID/GID:"
            implicitHeight: owner.implicitHeight
            Text {
                id: owner
                objectName: "detailsOwner"
                x: root.valueX
                text: root.card.ownerText || ""
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "detailsPermissions"
                anchors.right: parent.right
                text: Texts.format(Texts.text.guardVaultOriginalPermissions, [root.card.permissionsText || ""])
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
            }
        }

        DetailRow {
            symbol: "externaldrive.badge.lock"
            label: Texts.text.guardVaultLocationLabel
            implicitHeight: vaultPath.implicitHeight
            Text {
                id: vaultPath
                objectName: "detailsVaultPath"
                // Where the vault keeps the file on this disk.
                readonly property bool elidable: true
                x: root.valueX
                width: parent.width - x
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
            width: parent.width
            onClicked: root.lookUpRequested()
            Rectangle {
                implicitHeight: lookUpRow.implicitHeight + 10
                radius: 7
                color: Colors.withAlpha(SystemColors.blue, lookUpButton.hovered ? 0.8 : 0.7)
                Row {
                    id: lookUpRow
                    anchors.centerIn: parent
                    spacing: 5
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "link.badge.plus"
                        size: 9.5
                        color: "white"
                    }
                    Text {
                        text: Texts.text.guardVaultCheckDigest
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }

    TextMetrics { id: digestLabel; text: "SHA-256:"; font: labelFont.font }
    TextMetrics { id: ownerLabel; text: "UID/GID:"; font: labelFont.font }
    TextMetrics { id: vaultLabel; text: Texts.text.guardVaultLocationLabel; font: labelFont.font }
    Text {
        id: labelFont
        visible: false
        font.pointSize: LiquidGlassTypography.size(8.5)
        font.weight: Font.DemiBold
    }

    // One details row: the symbol and the label in their columns; the values are its children.
    component DetailRow: Item {
        property string symbol
        property string label
        width: parent.width
        SymbolIcon {
            name: parent.symbol
            size: 9
            color: SystemColors.secondaryLabel
        }
        Text {
            x: 20
            text: parent.label
            font.pointSize: LiquidGlassTypography.size(8.5)
            font.weight: Font.DemiBold
            color: SystemColors.secondaryLabel
        }
    }
}
