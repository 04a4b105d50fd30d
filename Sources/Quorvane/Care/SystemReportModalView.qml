import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The system report card: a fresh report each time it is made, shown as selectable plain text
// with its Markdown marks, copied to the clipboard or saved on the Desktop. Its texts are fixed
// Polish texts.
Item {
    id: root
    /// The card's state; a new one with every card.
    property SystemReportModalModel model: SystemReportModalModel {}
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)
    signal close()

    objectName: "systemReportModal"
    // A card drawn over the dashboard: what lies beneath it is not seen.
    readonly property bool occludes: true
    width: 520
    height: 440

    Component.onCompleted: model.generateReport()

    // The card's shadow.
    Rectangle {
        anchors.fill: card
        anchors.topMargin: 12
        anchors.bottomMargin: -12
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.35)
        opacity: 0.6
    }

    Rectangle {
        id: card
        anchors.fill: parent
        radius: 12
        color: Colors.withAlpha(root.windowBackground, 0.98)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.12)
        clip: true

        ColumnLayout {
            anchors.fill: parent
            spacing: 0

            // Header bar.
            RowLayout {
                objectName: "headerBar"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                spacing: 10
                SymbolIcon {
                    name: "doc.text.magnifyingglass"
                    size: 18
                    color: SystemColors.cyan
                }
                ColumnLayout {
                    // Takes what the row leaves, however long its texts.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.systemReportTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(14)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.systemReportSubtitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
                PlainButton {
                    objectName: "closeButton"
                    onClicked: root.close()
                    Rectangle {
                        implicitWidth: 23
                        implicitHeight: 23
                        radius: width / 2
                        color: Qt.rgba(1, 1, 1, 0.06)
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "xmark"
                            size: 11
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.15)
            }

            // Loading view.
            ColumnLayout {
                objectName: "loadingView"
                visible: root.model.isLoading
                Layout.fillWidth: true
                Layout.fillHeight: true
                spacing: 12
                Item { Layout.fillHeight: true }
                SmallSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    scale: 1.2
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: Texts.text.systemReportGathering
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // The report, verbatim.
            ScrollView {
                id: reportScroller
                objectName: "reportScroll"
                visible: !root.model.isLoading
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.preferredWidth: 0
                contentWidth: availableWidth
                clip: true
                ScrollBar.vertical.policy: ScrollBar.AlwaysOn
                background: Rectangle { color: Qt.rgba(1, 1, 1, 0.02) }

                TextEdit {
                    objectName: "reportContent"
                    width: reportScroller.availableWidth
                    leftPadding: 16
                    rightPadding: 16
                    topPadding: 16
                    bottomPadding: 16
                    readOnly: true
                    selectByMouse: true
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    text: root.model.reportText
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    color: SystemColors.primaryLabel
                    selectionColor: Colors.withAlpha(SystemColors.cyan, 0.45)
                }
            }

            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.15)
            }

            // Footer bar. The card is narrower than the window's other cards allow for a message
            // beside both buttons, so a message stands on its own line above them.
            ColumnLayout {
                objectName: "footerBar"
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                Layout.topMargin: 10
                Layout.bottomMargin: 10
                spacing: 8
                RowLayout {
                    objectName: "statusMessage"
                    visible: root.model.statusMessage !== ""
                    Layout.fillWidth: true
                    spacing: 4
                    SymbolIcon {
                        name: "checkmark.circle.fill"
                        size: 11
                        color: SystemColors.green
                    }
                    Text {
                        Layout.fillWidth: true
                        text: root.model.statusMessage
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: SystemColors.green
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 12
                    Item { Layout.fillWidth: true }
                    ReportFooterButton {
                        objectName: "copyButton"
                        enabled: !root.model.isLoading
                        symbol: "doc.on.doc"
                        title: Texts.text.systemReportCopyButton
                        fill: Qt.rgba(1, 1, 1, 0.06)
                        textColor: SystemColors.primaryLabel
                        onClicked: root.model.copyReport()
                    }
                    ReportFooterButton {
                        objectName: "saveButton"
                        enabled: !root.model.isLoading
                        symbol: "arrow.down.doc.fill"
                        title: Texts.text.systemReportSaveButton
                        fill: SystemColors.cyan
                        textColor: "white"
                        bold: true
                        onClicked: root.model.saveReport()
                    }
                }
            }
        }
    }
}
