import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One process: its symbol, name, pid and "⚠ ANOMALIA" when suspicious, its path (cut in the
// middle) and its processor and memory use; the parent, the signature, the chevron, reveal
// and the reputation lookup (with a path only) and "Kill"; expanded, the audit's reasons (or
// that there are none) and the arguments. Record texts are plain text.
Rectangle {
    id: root
    /// The presenter's process card.
    property privacyHubProcessCard card
    property bool expanded: false
    signal toggleExpansion()
    signal reveal()
    signal lookUp()
    signal kill()

    readonly property color red: SystemColors.red
    readonly property color secondary: SystemColors.secondaryLabel
    objectName: "processCard"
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
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Item {
                implicitWidth: 16
                implicitHeight: 16
                SymbolIcon {
                    objectName: "processIcon"
                    anchors.centerIn: parent
                    name: root.card.icon
                    size: 11
                    color: root.card.isSuspicious ? root.card.iconColor
                                                  : Qt.rgba(root.card.iconColor.r, root.card.iconColor.g,
                                                            root.card.iconColor.b, 0.7)
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5
                    Text {
                        objectName: "processName"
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
                        objectName: "processPid"
                        text: root.card.pidText
                        textSize: 8
                        textColor: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.7)
                        fill: Qt.rgba(1, 1, 1, 0.05)
                        radius: 3
                    }
                    HubCapsuleText {
                        objectName: "anomalyBadge"
                        visible: root.card.isSuspicious
                        text: Texts.text.guardProcessAnomalyBadge
                        textSize: 7
                        weight: Font.Black
                        textColor: "white"
                        fill: root.red
                        horizontalPadding: 5
                        verticalPadding: 1.5
                    }
                    Item { Layout.fillWidth: true }
                }
                GuardMiddleElidedText {
                    objectName: "processPath"
                    Layout.fillWidth: true
                    lines: 1
                    fullText: root.card.pathText
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8)
                    color: root.secondary
                }
            }
            ColumnLayout {
                objectName: "usageColumn"
                visible: root.card.showsUsage
                spacing: 1
                Text {
                    objectName: "processCpu"
                    visible: root.card.hasCpuText
                    Layout.alignment: Qt.AlignRight
                    text: root.card.cpuText
                    textFormat: Text.PlainText
                    font.pointSize: LiquidGlassTypography.size(7.5)
                    font.weight: Font.Medium
                    color: root.card.cpuColor
                }
                Text {
                    objectName: "processMemory"
                    visible: root.card.hasMemoryText
                    Layout.alignment: Qt.AlignRight
                    text: root.card.memoryText
                    textFormat: Text.PlainText
                    font.pointSize: LiquidGlassTypography.size(7.5)
                    font.weight: Font.Medium
                    color: root.card.memoryColor
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            RowLayout {
                objectName: "parentLine"
                visible: root.card.hasParentText
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                spacing: 3
                SymbolIcon {
                    name: "arrow.up.left.circle"
                    size: 8
                    color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.6)
                }
                Text {
                    objectName: "parentText"
                    Layout.fillWidth: true
                    text: root.card.parentText
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(7.5)
                    color: Qt.rgba(root.secondary.r, root.secondary.g, root.secondary.b, 0.6)
                }
            }
            Item { Layout.fillWidth: true }
            HubSignatureLabel {
                objectName: "processSignature"
                Layout.maximumWidth: implicitWidth
                Layout.fillWidth: true
                label: root.card.signature
                showsIcon: true
                tintOpacity: root.card.signatureOpacity
                fill: "transparent"
                horizontalPadding: 0
                textSize: 7.5
            }
            HubIconButton {
                objectName: "expandButton"
                symbol: root.expanded ? "chevron.up" : "chevron.down"
                symbolSize: 8
                padding: 3
                onClicked: root.toggleExpansion()
            }
            HubIconButton {
                objectName: "revealButton"
                visible: root.card.hasPath
                symbol: "magnifyingglass"
                symbolSize: 8
                helpText: Texts.text.guardShowInFileManager
                onClicked: root.reveal()
            }
            HubIconButton {
                objectName: "virusTotalButton"
                visible: root.card.hasPath
                symbol: "link.badge.plus"
                symbolSize: 8
                symbolColor: Qt.rgba(SystemColors.blue.r, SystemColors.blue.g, SystemColors.blue.b, 0.8)
                fill: Qt.rgba(SystemColors.blue.r, SystemColors.blue.g, SystemColors.blue.b, 0.08)
                helpText: Texts.text.guardProcessVirusTotalHelp
                onClicked: root.lookUp()
            }
            GuardCapsuleButton {
                objectName: "killButton"
                symbol: "xmark.circle.fill"
                symbolSize: 8
                text: Texts.text.guardProcessKill
                textSize: 8.5
                textColor: root.card.isSuspicious ? "white" : Qt.rgba(root.red.r, root.red.g, root.red.b, 0.7)
                fill: root.card.isSuspicious ? Qt.rgba(root.red.r, root.red.g, root.red.b, 0.85)
                                             : Qt.rgba(root.red.r, root.red.g, root.red.b, 0.1)
                borderColor: Qt.rgba(root.red.r, root.red.g, root.red.b, 0.3)
                borderWidth: root.card.isSuspicious ? 0 : 0.5
                horizontalPadding: 5
                verticalPadding: 2.5
                spacing: 2
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: Texts.text.guardProcessKillHelp
                onClicked: root.kill()
                // See HubIconButton: a pending tip of a destroyed card is dropped.
                Component.onDestruction: ToolTip.hide()
            }
        }

        ColumnLayout {
            objectName: "processDetails"
            visible: root.expanded
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            Layout.topMargin: 2
            spacing: 5
            opacity: root.expanded ? 1 : 0
            Behavior on opacity {
                NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
            }
            // A positioner, not the layout, holds the reasons: they are answered afresh with
            // every audit and every change of language, and Qt 6.4's layout engine reads a row
            // the Repeater has just destroyed (a crash under X11).
            Column {
                Layout.fillWidth: true
                spacing: 5
                visible: root.card.reasons.length > 0
                Repeater {
                    model: root.card.reasons
                    delegate: RowLayout {
                        id: reasonRow
                        required property string modelData
                        width: parent ? parent.width : 0
                        spacing: 4
                        SymbolIcon {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 1
                            name: "exclamationmark.circle.fill"
                            size: 8
                            color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.8)
                        }
                        Text {
                            objectName: "processReason"
                            Layout.fillWidth: true
                            text: reasonRow.modelData
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.pointSize: LiquidGlassTypography.size(8.5)
                            color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.9)
                        }
                    }
                }
            }
            RowLayout {
                objectName: "noAnomalies"
                visible: root.card.reasons.length === 0
                Layout.fillWidth: true
                spacing: 4
                SymbolIcon {
                    name: "checkmark.circle.fill"
                    size: 8
                    color: SystemColors.green
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.guardProcessNoAnomalies
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: root.secondary
                }
            }
            ColumnLayout {
                visible: root.card.hasArgumentsText
                Layout.fillWidth: true
                Layout.topMargin: 2
                spacing: 2
                Text {
                    text: Texts.text.guardProcessArguments
                    textFormat: Text.PlainText
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    font.weight: Font.Bold
                    color: root.secondary
                }
                Text {
                    objectName: "processArguments"
                    Layout.fillWidth: true
                    text: root.card.argumentsText
                    textFormat: Text.PlainText
                    wrapMode: Text.WrapAnywhere
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(7.5)
                    color: root.secondary
                }
            }
        }
    }
}
