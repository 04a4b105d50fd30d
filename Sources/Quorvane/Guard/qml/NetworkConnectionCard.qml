import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One open connection: the verdict-coloured symbol, the program, its pid and protocol, the
// local and (with both address and port) remote ends, the state capsule; the verdict with the
// chevron, "Blokuj IP" (with a remote address other than "*") and the reveal (with a path);
// expanded, the path, the signature and the monitor's reason. Record texts are plain text.
Rectangle {
    id: root
    /// The presenter's connection card.
    property privacyHubConnectionCard card
    property bool expanded: false
    signal toggleExpansion()
    signal block(string host)
    signal reveal(string path)

    readonly property color red: SystemColors.red
    readonly property color verdict: card.verdictColor
    objectName: "connectionCard"
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 16
    radius: 9
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: card.isSuspicious ? Qt.rgba(red.r, red.g, red.b, 0.4) : DashboardPalette.cardStroke
    clip: true
    Behavior on implicitHeight {
        NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon {
                    objectName: "connectionIcon"
                    anchors.centerIn: parent
                    name: root.card.icon
                    size: 11
                    color: root.verdict
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5
                    Text {
                        objectName: "connectionProcess"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: root.card.processName
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                        FullTextToolTip {}
                    }
                    HubCapsuleText {
                        text: root.card.pidText
                        textSize: 8
                        fill: Qt.rgba(1, 1, 1, 0.05)
                        radius: 3
                    }
                    Text {
                        text: root.card.protocolText
                        textFormat: Text.PlainText
                        font.pointSize: LiquidGlassTypography.size(8)
                        font.weight: Font.Bold
                        color: root.card.protocolColor
                    }
                    Item { Layout.fillWidth: true }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        objectName: "connectionLocal"
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.fillWidth: true
                        text: root.card.localText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideMiddle
                        font.family: "monospace"
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: SystemColors.secondaryLabel
                    }
                    SymbolIcon {
                        visible: root.card.hasRemoteText
                        name: "arrow.right"
                        size: 8
                        color: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                                       SystemColors.secondaryLabel.b, 0.5)
                    }
                    Text {
                        objectName: "connectionRemote"
                        visible: root.card.hasRemoteText
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        Layout.fillWidth: true
                        text: root.card.remoteText
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideMiddle
                        font.family: "monospace"
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: root.card.isSuspicious ? Qt.rgba(root.red.r, root.red.g, root.red.b, 0.9)
                                                      : SystemColors.secondaryLabel
                    }
                    Item { Layout.fillWidth: true }
                }
            }
            HubCapsuleText {
                objectName: "connectionState"
                text: root.card.stateText
                textSize: 7.5
                weight: Font.Bold
                textColor: "white"
                fill: Qt.rgba(root.verdict.r, root.verdict.g, root.verdict.b, 0.8)
                horizontalPadding: 5
                verticalPadding: 1.5
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            Text {
                objectName: "connectionVerdict"
                Layout.fillWidth: true
                text: root.card.verdictLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: Qt.rgba(root.verdict.r, root.verdict.g, root.verdict.b, 0.9)
            }
            HubIconButton {
                objectName: "expandButton"
                symbol: root.expanded ? "chevron.up" : "chevron.down"
                symbolSize: 8
                padding: 3
                onClicked: root.toggleExpansion()
            }
            GuardCapsuleButton {
                objectName: "blockButton"
                visible: root.card.hasBlockHost
                symbol: "hand.raised.fill"
                symbolSize: 8
                text: Texts.text.guardBlockIp
                textSize: 8.5
                textColor: "white"
                fill: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.75)
                horizontalPadding: 6
                verticalPadding: 2.5
                spacing: 3
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: root.card.blockToolTip
                onClicked: root.block(root.card.blockHost)
                // See HubIconButton: a pending tip of a destroyed card is dropped.
                Component.onDestruction: ToolTip.hide()
            }
            HubIconButton {
                objectName: "revealButton"
                visible: root.card.executablePath.length > 0
                symbol: "magnifyingglass"
                symbolSize: 8
                helpText: Texts.text.guardShowBinaryInFileManager
                onClicked: root.reveal(root.card.executablePath)
            }
        }

        ColumnLayout {
            objectName: "connectionDetails"
            visible: root.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Layout.topMargin: 2
            spacing: 4
            opacity: root.expanded ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
            }
            RowLayout {
                objectName: "connectionPathLine"
                visible: root.card.executablePath.length > 0
                Layout.fillWidth: true
                spacing: 4
                SymbolIcon {
                    name: "app.fill"
                    size: 8
                    color: SystemColors.secondaryLabel
                }
                GuardMiddleElidedText {
                    Layout.fillWidth: true
                    lines: 1
                    fullText: root.card.executablePath
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8)
                    color: SystemColors.secondaryLabel
                }
            }
            HubSignatureLabel {
                objectName: "connectionSignature"
                label: root.card.signature
                showsIcon: true
                fill: "transparent"
                horizontalPadding: 0
                textSize: 8
            }
            RowLayout {
                visible: root.card.hasReason
                Layout.fillWidth: true
                spacing: 4
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    name: "exclamationmark.circle.fill"
                    size: 8
                    color: root.red
                }
                Text {
                    objectName: "connectionReason"
                    Layout.fillWidth: true
                    text: root.card.reason
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.9)
                }
            }
        }
    }
}
