import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One finding's threat chain, top to bottom: its configuration, its payload (when it has an
// executable), its code signature and its detection, joined by connectors; the back button
// returns to the findings. It reads only the finding it is given.
Item {
    id: root
    /// One finding value of the controller's session (a copy).
    property guardFindingItem finding
    signal back()

    readonly property list<guardGraphNode> nodes: GuardPresenters.threatGraph(finding, Texts.language) // qmllint disable type

    ColumnLayout {
        anchors.fill: parent
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 4
            Layout.rightMargin: 4
            PlainButton {
                objectName: "graphBack"
                onClicked: root.back()
                RowLayout {
                    spacing: 4
                    SymbolIcon {
                        name: "chevron.left"
                        size: 11
                        color: DashboardPalette.accent
                    }
                    Text {
                        text: Texts.text.guardGraphBack
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.DemiBold
                        color: DashboardPalette.accent
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                text: Texts.text.guardGraphTitle
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
        }

        Flickable {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: chain.implicitHeight + 12
            boundsBehavior: Flickable.StopAtBounds

            // A positioner, not a layout: the chain is redrawn for every finding opened.
            Column {
                id: chain
                x: 4
                width: scroller.width - 8
                spacing: 12
                Repeater {
                    model: root.nodes
                    delegate: ColumnLayout {
                        id: step
                        required property guardGraphNode modelData
                        required property int index
                        // Centred and no wider than the chain, its edges on whole pixels as a
                        // layout would place it.
                        readonly property real leftEdge: Math.max(0, (chain.width - Math.min(implicitWidth, chain.width)) / 2) // qmllint disable unqualified
                        x: Math.round(leftEdge)
                        width: Math.round(leftEdge + Math.min(implicitWidth, chain.width)) - x // qmllint disable unqualified
                        spacing: 12
                        ColumnLayout {
                            objectName: "graphConnector"
                            visible: step.index > 0
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 0
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: 2
                                implicitHeight: 12
                                color: DashboardPalette.cardStroke
                            }
                            SymbolIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "chevron.down"
                                size: 8
                                color: SystemColors.secondaryLabel
                            }
                        }
                        Rectangle {
                            objectName: "graphNode"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.maximumWidth: chain.width // qmllint disable unqualified
                            implicitWidth: Math.min(chain.width, node.implicitWidth + 20) // qmllint disable unqualified
                            implicitHeight: node.implicitHeight + 20
                            radius: 10
                            color: DashboardPalette.cardFill
                            border.width: 1
                            border.color: Colors.withAlpha(step.modelData.color, 0.25)
                            ColumnLayout {
                                id: node
                                x: 10
                                y: 10
                                width: parent.width - 20
                                spacing: 6
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 6
                                    SymbolIcon {
                                        name: step.modelData.icon
                                        size: 12
                                        color: step.modelData.color
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        Layout.maximumWidth: Math.ceil(implicitWidth)
                                        text: step.modelData.title
                                        textFormat: Text.PlainText
                                        wrapMode: Text.Wrap
                                        maximumLineCount: 2
                                        elide: Text.ElideRight
                                        font.pointSize: LiquidGlassTypography.size(10.5)
                                        font.weight: Font.Bold
                                        color: SystemColors.secondaryLabel
                                    }
                                    Item { Layout.fillWidth: true; Layout.minimumWidth: 4 }
                                    Rectangle {
                                        implicitWidth: badge.implicitWidth + 12
                                        implicitHeight: badge.implicitHeight + 4
                                        radius: height / 2
                                        color: Colors.withAlpha(step.modelData.color, 0.12)
                                        Text {
                                            id: badge
                                            objectName: "graphBadge"
                                            anchors.centerIn: parent
                                            text: step.modelData.badge
                                            textFormat: Text.PlainText
                                            font.pointSize: LiquidGlassTypography.size(9)
                                            font.weight: Font.DemiBold
                                            color: step.modelData.color
                                        }
                                    }
                                }
                                Text {
                                    objectName: "graphSubtitle"
                                    Layout.fillWidth: true
                                    text: step.modelData.subtitle
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(12)
                                    font.weight: Font.Bold
                                    color: SystemColors.primaryLabel
                                }
                                GuardMiddleElidedText {
                                    objectName: "graphDetails"
                                    Layout.fillWidth: true
                                    Layout.preferredWidth: naturalWidth
                                    fullText: step.modelData.details
                                    font.family: "monospace"
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
