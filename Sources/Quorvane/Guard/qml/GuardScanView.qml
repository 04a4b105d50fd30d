import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard scanner: the scan centre (radar, the scan's state in words, the progress bar, and
// either the four scan buttons with the shortcut to the findings or the cancel button), then
// the persistence baseline card. Its own state, the baseline details' expansion, starts over
// each time the sub-tab is shown.
Item {
    id: root
    /// The Guard controller (`GuardRootView` passes its own).
    property GuardController controller
    property bool isShowingBaselineDetails: false

    readonly property guardScanCentre centre: GuardPresenters.scanCentre(controller.scanner.isScanning, controller.scanner.scanProgress,
                                                             controller.scanner.latestSession, Texts.language)
    readonly property bool scanning: centre.state === GuardScanCentreStates.SCANNING

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 6
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            y: 6
            width: scroller.width
            spacing: 16

            Rectangle {
                objectName: "scanCentre"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                implicitHeight: centreColumn.implicitHeight + 24
                radius: 16
                color: DashboardPalette.cardFill
                border.width: 1
                border.color: DashboardPalette.cardStroke

                ColumnLayout {
                    id: centreColumn
                    y: 12
                    width: parent.width
                    spacing: 14

                    GuardRadar {
                        objectName: "radar"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        isScanning: root.scanning
                        arcEnd: root.centre.arcEnd
                        percentText: root.centre.percentText
                    }

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        Text {
                            objectName: "scanTitle"
                            Layout.fillWidth: true
                            Layout.leftMargin: 12
                            Layout.rightMargin: 12
                            horizontalAlignment: Text.AlignHCenter
                            text: root.centre.title
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(13)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                        Rectangle {
                            objectName: "scanCounter"
                            Layout.alignment: Qt.AlignHCenter
                            visible: root.scanning
                            implicitWidth: counterRow.implicitWidth + 20
                            implicitHeight: counterRow.implicitHeight + 6
                            radius: height / 2
                            color: DashboardPalette.cardFill
                            border.width: 1
                            border.color: DashboardPalette.cardStroke
                            RowLayout {
                                id: counterRow
                                anchors.centerIn: parent
                                spacing: 6
                                SymbolIcon {
                                    name: "doc.text.magnifyingglass"
                                    size: 10
                                    color: DashboardPalette.accent
                                }
                                Text {
                                    objectName: "scanCounterText"
                                    text: root.centre.counterText
                                    font.family: "monospace"
                                    font.pointSize: LiquidGlassTypography.size(11)
                                    font.weight: Font.DemiBold
                                    color: SystemColors.primaryLabel
                                }
                            }
                        }
                        Text {
                            objectName: "scanCurrentItem"
                            Layout.fillWidth: true
                            Layout.leftMargin: 24
                            Layout.rightMargin: 24
                            visible: root.scanning && text.length > 0
                            horizontalAlignment: Text.AlignHCenter
                            text: root.centre.currentItem
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideMiddle
                            font.family: "monospace"
                            font.pointSize: LiquidGlassTypography.size(10)
                            color: SystemColors.secondaryLabel
                        }
                        Row {
                            objectName: "scanSummary"
                            Layout.alignment: Qt.AlignHCenter
                            visible: root.centre.state === GuardScanCentreStates.FINISHED
                            spacing: 8
                            Text {
                                objectName: "scanSummaryText"
                                width: Math.min(implicitWidth, centreColumn.width - 32 - summaryFindings.implicitWidth)
                                text: root.centre.summaryText
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Medium
                                color: SystemColors.secondaryLabel
                            }
                            Text {
                                id: summaryFindings
                                objectName: "scanSummaryFindings"
                                text: root.centre.summaryFindingsText
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Bold
                                color: root.centre.summaryFindingsColor
                            }
                        }
                    }

                    Rectangle {
                        objectName: "scanProgressBar"
                        Layout.fillWidth: true
                        Layout.leftMargin: 32
                        Layout.rightMargin: 32
                        implicitHeight: 4
                        radius: 2
                        color: Qt.rgba(1, 1, 1, 0.1)
                        Rectangle {
                            width: parent.width * Math.max(0, Math.min(1, root.centre.progressValue))
                            height: parent.height
                            radius: 2
                            color: DashboardPalette.accent
                        }
                    }

                    Item {
                        id: buttons
                        Layout.fillWidth: true
                        implicitHeight: root.scanning ? cancelButton.implicitHeight : scanButtons.implicitHeight
                        // Four buttons and the shortcut in one row where they fit; else the
                        // shortcut below; else two buttons a row.
                        readonly property real available: width - 24
                        readonly property real fourWidth: scanQuick.implicitWidth + scanSystem.implicitWidth
                                                          + scanFullDrive.implicitWidth + scanFolder.implicitWidth + 24
                        readonly property bool oneRow: fourWidth <= available
                        readonly property bool shortcutBeside: oneRow
                                                               && fourWidth + 8 + shortcut.implicitWidth <= available
                        readonly property int columns: shortcutBeside ? 5 : oneRow ? 4 : 2

                        GuardCapsuleButton {
                            id: cancelButton
                            objectName: "cancelScan"
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: root.scanning
                            symbol: "stop.fill"
                            text: root.centre.cancelText
                            textSize: 11
                            textColor: "white"
                            fill: Colors.withAlpha(SystemColors.red, 0.85)
                            horizontalPadding: 16
                            verticalPadding: 7
                            onClicked: root.controller.scanner.cancelScan()
                        }

                        GridLayout {
                            id: scanButtons
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: !root.scanning
                            columns: buttons.columns
                            columnSpacing: 8
                            rowSpacing: 8
                            ScanButton {
                                id: scanQuick
                                objectName: "scanQuick"
                                symbol: "bolt.fill"
                                text: Texts.text.guardQuickScanButton
                                onClicked: root.controller.scanner.startQuickScan()
                            }
                            ScanButton {
                                id: scanSystem
                                objectName: "scanSystem"
                                symbol: "shield.lefthalf.filled"
                                text: Texts.text.guardSystemScanButton
                                onClicked: root.controller.scanner.startDeepScan()
                            }
                            ScanButton {
                                id: scanFullDrive
                                objectName: "scanFullDrive"
                                symbol: "internaldrive.fill"
                                text: Texts.text.guardFullDiskTitle
                                onClicked: root.controller.scanner.startFullDriveScan()
                            }
                            GuardCapsuleButton {
                                id: scanFolder
                                objectName: "scanFolder"
                                Layout.alignment: Qt.AlignHCenter
                                symbol: "folder.badge.gearshape"
                                symbolSize: 10
                                text: Texts.text.guardFolderScanButton
                                textSize: 11
                                weight: Font.DemiBold
                                textColor: SystemColors.primaryLabel
                                fill: DashboardPalette.cardFill
                                borderColor: DashboardPalette.cardStroke
                                borderWidth: 1
                                horizontalPadding: 11
                                verticalPadding: 7
                                onClicked: root.controller.scanner.promptCustomScanFolder()
                            }
                            GuardCapsuleButton {
                                id: shortcut
                                objectName: "findingsShortcut"
                                Layout.alignment: Qt.AlignHCenter
                                Layout.columnSpan: buttons.shortcutBeside ? 1 : buttons.columns
                                visible: root.centre.findingsShortcutText.length > 0
                                text: root.centre.findingsShortcutText
                                textSize: 11
                                textColor: DashboardPalette.accent
                                fill: "transparent"
                                borderColor: DashboardPalette.accent
                                borderWidth: 1
                                horizontalPadding: 12
                                verticalPadding: 7
                                onClicked: root.controller.selectedSubTab = GuardSubTabs.FINDINGS
                            }
                        }
                    }
                    Item { implicitHeight: 0 }
                }
            }

            GuardBaselineCard {
                objectName: "baselineCard"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.bottomMargin: 16
                card: GuardPresenters.baselineCard(root.controller.scanner.activeBaseline, root.controller.scanner.baselineDiffReport,
                                                   root.controller.scanner.isProcessingBaseline, Texts.language)
                diffRows: GuardPresenters.diffRows(root.controller.scanner.baselineDiffReport, Texts.language) // qmllint disable type
                isShowingBaselineDetails: root.isShowingBaselineDetails
                onIsShowingBaselineDetailsChanged: root.isShowingBaselineDetails = isShowingBaselineDetails
                onCreate: root.controller.scanner.createBaselineSnapshot()
                onCompare: root.controller.scanner.compareAgainstBaseline()
                onClear: root.controller.scanner.clearBaselineSnapshot()
            }
        }
    }

    component ScanButton: GuardCapsuleButton {
        Layout.alignment: Qt.AlignHCenter
        textSize: 11
        symbolSize: 9
        horizontalPadding: 13
        verticalPadding: 7
    }
}
