import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One finding: the severity stripe, the title with its severity and category, "Izoluj", the
// target's path, the rule that fired (where the signature's place does not name it), the
// signature verdict, the details toggle, "Graf" and the menu (reveal, the
// reputation page, false positive, trust); expanded, the evidence rows, the matched strings
// and the reputation button. Record texts are drawn as plain text.
Rectangle {
    id: root
    /// One finding of the controller's session.
    property guardFindingItem finding
    property bool isExpanded: false
    readonly property guardFindingCard card: GuardPresenters.findingCard(finding, isExpanded, Texts.language)
    signal quarantine()
    signal toggleDetails()
    signal showGraph()
    signal reveal()
    signal lookUp()
    signal markFalsePositive()
    signal trust()
    signal copy(string value)

    implicitHeight: column.implicitHeight
    radius: 10
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: Colors.withAlpha(card.severityColor || DashboardPalette.accent, 0.35)

    ColumnLayout {
        id: column
        width: root.width
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 9
            spacing: 8
            Rectangle {
                Layout.fillHeight: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                implicitWidth: 3
                radius: 2
                color: root.card.severityColor || DashboardPalette.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignTop
                        spacing: 2
                        Text {
                            objectName: "findingTitle"
                            Layout.fillWidth: true
                            text: root.card.title || ""
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 5
                            Rectangle {
                                implicitWidth: severityText.implicitWidth + 10
                                implicitHeight: severityText.implicitHeight + 3
                                radius: height / 2
                                color: root.card.severityColor || DashboardPalette.accent
                                Text {
                                    id: severityText
                                    anchors.centerIn: parent
                                    text: root.card.severityLabel || ""
                                    font.pointSize: LiquidGlassTypography.size(7.5)
                                    font.weight: Font.Black
                                    color: "white"
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: root.card.categoryName || ""
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(8)
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                    GuardCapsuleButton {
                        objectName: "findingQuarantine"
                        Layout.alignment: Qt.AlignTop
                        visible: root.card.showsQuarantine === true
                        symbol: "lock.fill"
                        symbolSize: 8
                        text: Texts.text.guardFindingIsolate
                        textSize: 9.5
                        spacing: 3
                        horizontalPadding: 8
                        verticalPadding: 4
                        onClicked: root.quarantine()
                    }
                }
                GuardMiddleElidedText {
                    objectName: "findingPath"
                    Layout.fillWidth: true
                    Layout.preferredWidth: naturalWidth
                    lines: 1
                    fullText: root.card.targetPath || ""
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
                Text {
                    objectName: "findingRule"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.card.ruleLine || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    color: SystemColors.secondaryLabel
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.topMargin: 7
            Layout.bottomMargin: 7
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                Layout.topMargin: 2
                name: root.card.signatureSymbol || "exclamationmark.triangle.fill"
                size: 8
                color: root.card.signatureColor || SystemColors.orange
            }
            // The verdict says why the file was flagged: read whole, so it wraps beside the
            // buttons rather than ending in an ellipsis in the longer languages.
            Text {
                objectName: "findingSignature"
                Layout.fillWidth: true
                Layout.maximumWidth: Math.ceil(implicitWidth)
                text: root.card.signatureText || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(8)
                color: root.card.signatureColor || SystemColors.orange
            }
            Item { Layout.fillWidth: true }
            LinkButton {
                objectName: "findingDetailsToggle"
                symbol: root.card.detailsToggleSymbol || "info.circle"
                text: root.card.detailsToggleText || ""
                weight: Font.Medium
                onClicked: root.toggleDetails()
            }
            LinkButton {
                objectName: "findingGraph"
                symbol: "point.3.connected.trianglepath.dotted"
                text: Texts.text.guardFindingGraph
                weight: Font.DemiBold
                onClicked: root.showGraph()
            }
            PlainButton {
                id: menuButton
                objectName: "findingMenuButton"
                onClicked: menu.opened ? menu.close() : menu.open()
                Item {
                    implicitWidth: 16
                    implicitHeight: 16
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "ellipsis.circle"
                        size: 11
                        color: SystemColors.secondaryLabel
                    }
                }
                Popup {
                    id: menu
                    objectName: "findingMenu"
                    y: menuButton.height + 4
                    x: menuButton.width - width
                    width: 280
                    padding: 6
                    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                    background: Rectangle {
                        radius: 8
                        color: DashboardPalette.cardFill
                        border.width: 1
                        border.color: Qt.rgba(1, 1, 1, 0.14)
                    }
                    contentItem: Column {
                        spacing: 2
                        MenuEntry {
                            objectName: "menuReveal"
                            text: Texts.text.guardShowInFileManager
                            onChosen: root.reveal()
                        }
                        MenuEntry {
                            objectName: "menuVirusTotal"
                            text: Texts.text.guardFindingCheckVirusTotal
                            onChosen: root.lookUp()
                        }
                        Item {
                            width: parent.width
                            height: 7
                            Divider {
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width
                                height: 1
                                color: Qt.rgba(1, 1, 1, 0.08)
                            }
                        }
                        MenuEntry {
                            objectName: "menuFalsePositive"
                            text: Texts.text.guardFindingReportFalsePositive
                            onChosen: root.markFalsePositive()
                        }
                        MenuEntry {
                            objectName: "menuTrust"
                            text: Texts.text.guardFindingTrust
                            onChosen: root.trust()
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "findingDetails"
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 9
            visible: root.isExpanded
            spacing: 8
            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.07)
            }
            Column {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: root.isExpanded ? root.card.detailRows : []
                    delegate: GuardDetailRow {
                        required property guardDetailRow modelData
                        objectName: "detailRow_" + modelData.label
                        width: parent ? parent.width : 0
                        row: modelData
                        onCopy: value => root.copy(value)
                    }
                }
            }
            ColumnLayout {
                objectName: "matchedStrings"
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: root.isExpanded && (root.card.matchedStrings || []).length > 0
                spacing: 4
                Text {
                    text: Texts.text.guardFindingMatchedSignatures
                    font.pointSize: LiquidGlassTypography.size(8.5)
                    font.weight: Font.Bold
                    color: SystemColors.secondaryLabel
                }
                Column {
                    Layout.fillWidth: true
                    spacing: 4
                    visible: matchLines.count > 0
                    Repeater {
                        id: matchLines
                        model: root.isExpanded ? root.card.matchedStrings : []
                        delegate: RowLayout {
                            id: matchRow
                            required property string modelData
                            width: parent ? parent.width : 0
                            spacing: 4
                            SymbolIcon {
                                name: "exclamationmark.circle.fill"
                                size: 7.5
                                color: Colors.withAlpha(SystemColors.red, 0.8)
                            }
                            Text {
                                objectName: "matchedString"
                                Layout.fillWidth: true
                                text: matchRow.modelData
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                font.family: "monospace"
                                font.pointSize: LiquidGlassTypography.size(8)
                                color: Colors.withAlpha(SystemColors.red, 0.9)
                            }
                        }
                    }
                }
            }
            PlainButton {
                objectName: "detailsVirusTotal"
                Layout.fillWidth: true
                onClicked: root.lookUp()
                Rectangle {
                    implicitHeight: lookUpRow.implicitHeight + 14
                    radius: 8
                    color: Qt.rgba(SystemColors.blue.r, SystemColors.blue.g, SystemColors.blue.b, 0.7)
                    RowLayout {
                        id: lookUpRow
                        anchors.centerIn: parent
                        spacing: 5
                        SymbolIcon {
                            name: "link.badge.plus"
                            size: 10
                            color: "white"
                        }
                        Text {
                            text: Texts.text.guardFindingCheckOnVirusTotal
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    component LinkButton: GuardCapsuleButton {
        textSize: 8.5
        symbolSize: 8
        spacing: 3
        textColor: DashboardPalette.accent
        fill: "transparent"
        horizontalPadding: 0
        verticalPadding: 0
    }
    component MenuEntry: Rectangle {
        id: entry
        property string text
        signal chosen()
        width: parent ? parent.width : 0
        height: entryText.implicitHeight + 8
        radius: 5
        color: hover.containsMouse ? DashboardPalette.accent : "transparent"
        Text {
            id: entryText
            anchors.verticalCenter: parent.verticalCenter
            x: 8
            width: parent.width - 16
            text: entry.text
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            color: hover.containsMouse ? "white" : SystemColors.primaryLabel
        }
        MouseArea {
            id: hover
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: {
                menu.close() // qmllint disable unqualified
                entry.chosen()
            }
        }
    }
}
