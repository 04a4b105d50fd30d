import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One item of the quarantine vault: what it was and why it was isolated, its size and time,
// the actions, and, while expanded, its digest, owner, permissions and place in the vault.
// Every card has the same red look. Everything shown from the record is plain text: names
// and paths come from the vault's metadata.
Rectangle {
    id: root
    /// The record's texts (`GuardScreenPresenters.vaultCard`).
    property guardVaultCard card
    property bool expanded: false

    signal detailsToggled()
    signal lookUpRequested()
    signal restoreRequested()
    signal deleteRequested()
    signal copyRequested()

    implicitHeight: column.implicitHeight + 20
    radius: 10
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: Colors.withAlpha(SystemColors.red, 0.25)

    Column {
        id: column
        x: 10
        y: 10
        width: root.width - 20
        spacing: 8

        RowLayout {
            width: parent.width
            spacing: 8
            Rectangle {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 26
                implicitHeight: 26
                radius: 6
                color: Colors.withAlpha(SystemColors.red, 0.1)
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "lock.fill"
                    size: 11
                    color: Colors.withAlpha(SystemColors.red, 0.7)
                }
            }
            // A positioner, not a layout: the threat's name wraps to the width it is given, and
            // a layout would hold it at the height it had before it had that width.
            Column {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 3
                Text {
                    objectName: "cardFileName"
                    // The file's own name.
                    readonly property bool elidable: true
                    width: parent.width
                    text: root.card.fileName || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                // The category's badge sits on a line of its own, so the threat's name (a family
                // and a file name, often with no space to break at) wraps across the whole width.
                Rectangle {
                    width: Math.min(implicitWidth, parent.width)
                    implicitWidth: categoryText.implicitWidth + 10
                    implicitHeight: categoryText.implicitHeight + 3
                    radius: height / 2
                    color: Colors.withAlpha(SystemColors.red, 0.75)
                    Text {
                        id: categoryText
                        anchors.fill: parent
                        anchors.leftMargin: 5
                        anchors.rightMargin: 5
                        verticalAlignment: Text.AlignVCenter
                        text: root.card.categoryName || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(8)
                        font.weight: Font.DemiBold
                        color: "white"
                        FullTextToolTip {}
                    }
                }
                Text {
                    objectName: "cardThreatName"
                    width: parent.width
                    text: root.card.threatName || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: Colors.withAlpha(SystemColors.red, 0.9)
                    FullTextToolTip {}
                }
                Text {
                    objectName: "cardOriginalPath"
                    // Where the file lay on this disk.
                    readonly property bool elidable: true
                    width: parent.width
                    text: root.card.originalPath || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                    FullTextToolTip {}
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    objectName: "cardSize"
                    Layout.alignment: Qt.AlignRight
                    text: root.card.sizeText || ""
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.secondaryLabel
                }
                Text {
                    Layout.alignment: Qt.AlignRight
                    text: root.card.timeText || ""
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
            }
        }

        RowLayout {
            width: parent.width
            spacing: 8
            RowLayout {
                spacing: 3
                opacity: 0.7
                SymbolIcon {
                    name: "lock.slash.fill"
                    size: 8.5
                    color: SystemColors.secondaryLabel
                }
                Text {
                    text: Texts.text.guardVaultLocked
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
            }
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "cardDetailsToggle"
                onClicked: root.detailsToggled()
                RowLayout {
                    spacing: 3
                    SymbolIcon {
                        name: root.expanded ? "chevron.up" : "info.circle"
                        size: 9
                        color: DashboardPalette.accent
                    }
                    Text {
                        text: root.expanded ? Texts.text.guardDetailsCollapse : "SHA-256"
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        color: DashboardPalette.accent
                    }
                }
            }
            PlainButton {
                id: lookUp
                objectName: "cardLookUp"
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardVaultCheckHashHelp
                onClicked: root.lookUpRequested()
                Rectangle {
                    implicitWidth: lookUpRow.implicitWidth + 12
                    implicitHeight: lookUpRow.implicitHeight + 5
                    radius: height / 2
                    color: Colors.withAlpha(SystemColors.blue, 0.08)
                    border.width: 0.5
                    border.color: Colors.withAlpha(SystemColors.blue, 0.25)
                    RowLayout {
                        id: lookUpRow
                        anchors.centerIn: parent
                        spacing: 3
                        SymbolIcon {
                            name: "link.badge.plus"
                            size: 8.5
                            color: Colors.withAlpha(SystemColors.blue, 0.8)
                        }
                        Text {
                            text: "VT"
                            font.pointSize: LiquidGlassTypography.size(9)
                            font.weight: Font.Bold
                            color: Colors.withAlpha(SystemColors.blue, 0.8)
                        }
                    }
                }
            }
            CapsuleTextButton {
                objectName: "cardRestore"
                text: Texts.text.guardQuarantineRestore
                tint: DashboardPalette.accent
                borderOpacity: 0.6
                onClicked: root.restoreRequested()
            }
            CapsuleTextButton {
                objectName: "cardDelete"
                text: Texts.text.guardVaultDelete
                tint: SystemColors.red
                borderOpacity: 0.5
                onClicked: root.deleteRequested()
            }
        }

        QuarantineCardDetails {
            objectName: "cardDetails"
            width: parent.width
            card: root.card
            expanded: root.expanded
            onCopyRequested: root.copyRequested()
            onLookUpRequested: root.lookUpRequested()
        }
    }

    component CapsuleTextButton: PlainButton {
        id: capsule
        property string text
        property color tint
        property real borderOpacity
        Rectangle {
            implicitWidth: capsuleText.implicitWidth + 16
            implicitHeight: capsuleText.implicitHeight + 6
            radius: height / 2
            color: capsule.hovered ? Colors.withAlpha(capsule.tint, 0.08) : "transparent"
            border.width: 1
            border.color: Colors.withAlpha(capsule.tint, capsule.borderOpacity)
            Text {
                id: capsuleText
                anchors.centerIn: parent
                text: capsule.text
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: Font.DemiBold
                color: capsule.tint
            }
        }
    }
}
