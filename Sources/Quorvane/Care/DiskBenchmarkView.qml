import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The disk benchmark tab: the sample size and the random test, a run with its progress, the
// speeds, the random figures, the rating and the disk's SMART verdict. Its texts are fixed
// Polish texts; a new screen starts from the defaults.
Item {
    id: root
    /// The tab's state; a new one with every screen.
    property DiskBenchmarkScreenModel model: DiskBenchmarkScreenModel {}
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)

    objectName: "diskBenchmarkView"
    implicitWidth: 480
    implicitHeight: 450

    Rectangle {
        anchors.fill: parent
        color: Colors.withAlpha(root.windowBackground, 0.95)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Header bar.
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 16
            Layout.rightMargin: 16
            Layout.topMargin: 10
            Layout.bottomMargin: 10
            spacing: 10

            SymbolIcon {
                name: "speedometer"
                size: 20
                color: SystemColors.cyan
            }
            ColumnLayout {
                // Takes what the row leaves, however long its texts.
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 2
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.diskBenchmarkTitle
                    // Beside a long verdict the title takes two lines rather than losing its end.
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(14.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.diskBenchmarkSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            Rectangle {
                id: smartBadge
                objectName: "smartBadge"
                readonly property color tint: root.model.badgeColor
                Layout.maximumWidth: 180
                implicitWidth: badgeRow.implicitWidth + 16
                implicitHeight: badgeRow.implicitHeight + 7
                radius: 10
                color: Colors.withAlpha(tint, 0.10)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 16)
                    spacing: 5
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 7
                        height: 7
                        radius: 3.5
                        color: smartBadge.tint
                    }
                    Text {
                        objectName: "smartBadgeText"
                        width: Math.min(implicitWidth, 180 - 16 - 12)
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.model.badgeText
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        font.weight: Font.Medium
                        color: smartBadge.tint
                    }
                }
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumHeight: 350
            contentWidth: availableWidth
            contentHeight: content.implicitHeight + 24
            clip: true
            ScrollBar.vertical.policy: ScrollBar.AlwaysOn

            ColumnLayout {
                id: content
                x: 16
                y: 12
                width: scroller.availableWidth - 32
                spacing: 14

                // Controls row.
                RowLayout {
                    objectName: "controlsRow"
                    Layout.fillWidth: true
                    ColumnLayout {
                        spacing: 5
                        Text {
                            text: Texts.text.diskBenchmarkSampleSize
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.Medium
                            color: SystemColors.secondaryLabel
                        }
                        Row {
                            spacing: 5
                            Repeater {
                                model: root.model.sizeChips
                                delegate: PlainButton {
                                    id: sizeChip
                                    required property diskBenchmarkSizeChip modelData
                                    objectName: "sizeChip" + modelData.sizeMB
                                    enabled: !root.model.isRunning  // qmllint disable unqualified
                                    onClicked: root.model.selectedSizeMB = modelData.sizeMB  // qmllint disable unqualified
                                    Rectangle {
                                        implicitWidth: chipText.implicitWidth + 16
                                        implicitHeight: chipText.implicitHeight + 8
                                        radius: height / 2
                                        color: sizeChip.modelData.selected ? Colors.withAlpha(SystemColors.cyan, 0.22)
                                                                  : Qt.rgba(1, 1, 1, 0.04)
                                        border.width: 0.5
                                        border.color: sizeChip.modelData.selected ? Colors.withAlpha(SystemColors.cyan, 0.6)
                                                                         : Qt.rgba(1, 1, 1, 0.08)
                                        opacity: root.model.isRunning ? 0.5 : 1  // qmllint disable unqualified
                                        Text {
                                            id: chipText
                                            anchors.centerIn: parent
                                            text: sizeChip.modelData.title
                                            font.pointSize: LiquidGlassTypography.size(10)
                                            font.weight: sizeChip.modelData.selected ? Font.Bold : Font.Normal
                                            color: sizeChip.modelData.selected ? SystemColors.cyan : SystemColors.primaryLabel
                                        }
                                    }
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    PlainButton {
                        objectName: "randomToggle"
                        Layout.alignment: Qt.AlignBottom
                        enabled: !root.model.isRunning
                        ToolTip.visible: hovered
                        ToolTip.delay: 600
                        ToolTip.text: Texts.text.diskBenchmarkRandomHelp
                        onClicked: root.model.includeRandom4K = !root.model.includeRandom4K
                        Rectangle {
                            implicitWidth: toggleRow.implicitWidth + 16
                            implicitHeight: toggleRow.implicitHeight + 8
                            radius: 6
                            color: Qt.rgba(1, 1, 1, 0.03)
                            opacity: root.model.isRunning ? 0.5 : 1
                            Row {
                                id: toggleRow
                                anchors.centerIn: parent
                                spacing: 5
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.model.includeRandom4K ? "checkmark.circle.fill" : "circle"
                                    size: 11
                                    color: root.model.includeRandom4K ? SystemColors.cyan : SystemColors.secondaryLabel
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: Texts.text.diskBenchmarkRandomToggle
                                    font.pointSize: LiquidGlassTypography.size(10.5)
                                    font.weight: Font.Medium
                                    color: root.model.includeRandom4K ? SystemColors.primaryLabel
                                                                      : SystemColors.secondaryLabel
                                }
                            }
                        }
                    }
                }

                // Sequential gauges.
                RowLayout {
                    objectName: "gaugesRow"
                    Layout.fillWidth: true
                    spacing: 10
                    BenchmarkSpeedCard {
                        objectName: "writeCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: Texts.text.diskBenchmarkSequentialWrite
                        symbol: "arrow.down.doc.fill"
                        tint: SystemColors.orange
                        valueText: root.model.speedCards[0].valueText
                        fill: root.model.speedCards[0].fill
                    }
                    BenchmarkSpeedCard {
                        objectName: "readCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: Texts.text.diskBenchmarkSequentialRead
                        symbol: "arrow.up.doc.fill"
                        tint: SystemColors.cyan
                        valueText: root.model.speedCards[1].valueText
                        fill: root.model.speedCards[1].fill
                    }
                }

                // Random 4K gauges.
                RowLayout {
                    objectName: "random4KGaugesRow"
                    visible: root.model.showsRandomCards
                    Layout.fillWidth: true
                    spacing: 10
                    BenchmarkIopsCard {
                        objectName: "randomWriteCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: Texts.text.diskBenchmarkRandomWrite
                        symbol: "square.and.arrow.down.fill"
                        tint: SystemColors.purple
                        card: root.model.iopsCards[0]
                    }
                    BenchmarkIopsCard {
                        objectName: "randomReadCard"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        title: Texts.text.diskBenchmarkRandomRead
                        symbol: "square.and.arrow.up.fill"
                        tint: SystemColors.mint
                        card: root.model.iopsCards[1]
                    }
                }

                // Progress section.
                Rectangle {
                    objectName: "progressSection"
                    visible: root.model.isRunning
                    Layout.fillWidth: true
                    implicitHeight: progressColumn.implicitHeight + 20
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.02)
                    ColumnLayout {
                        id: progressColumn
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 6
                        Rectangle {
                            id: progressTrack
                            Layout.fillWidth: true
                            implicitHeight: 4
                            radius: 2
                            color: Qt.rgba(1, 1, 1, 0.08)
                            Rectangle {
                                width: progressTrack.width * Math.max(0, Math.min(1, root.model.progress))
                                height: parent.height
                                radius: 2
                                color: SystemColors.cyan
                            }
                        }
                        Text {
                            objectName: "statusText"
                            Layout.fillWidth: true
                            text: root.model.statusText
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.Medium
                            color: SystemColors.secondaryLabel
                        }
                    }
                }

                // Result summary.
                Rectangle {
                    objectName: "resultSummaryCard"
                    visible: root.model.hasResult
                    Layout.fillWidth: true
                    implicitHeight: summaryRow.implicitHeight + 20
                    radius: 8
                    color: Colors.withAlpha(SystemColors.green, 0.07)
                    RowLayout {
                        id: summaryRow
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 12
                        SymbolIcon {
                            name: "checkmark.seal.fill"
                            size: 22
                            color: SystemColors.green
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "ratingText"
                                Layout.fillWidth: true
                                text: root.model.ratingText
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(12)
                                font.weight: Font.Bold
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                objectName: "detailText"
                                Layout.fillWidth: true
                                text: root.model.detailText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(10)
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                }

                // Action area.
                ColumnLayout {
                    objectName: "actionButton"
                    Layout.fillWidth: true
                    spacing: 6
                    PlainButton {
                        objectName: "startButton"
                        Layout.fillWidth: true
                        enabled: !root.model.isRunning
                        onClicked: root.model.startBenchmark()
                        Rectangle {
                            implicitHeight: actionRow.implicitHeight + 18
                            radius: 8
                            color: root.model.isRunning ? SystemColors.gray : SystemColors.cyan
                            Row {
                                id: actionRow
                                anchors.centerIn: parent
                                spacing: 7
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.model.isRunning ? "arrow.triangle.2.circlepath" : "play.fill"
                                    size: 11
                                    color: "white"
                                }
                                Text {
                                    objectName: "startButtonTitle"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.model.isRunning ? Texts.text.diskBenchmarkRunningButton : Texts.text.diskBenchmarkStartButton
                                    font.pointSize: LiquidGlassTypography.size(12)
                                    font.weight: Font.DemiBold
                                    color: "white"
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "errorText"
                        visible: root.model.errorMessage !== ""
                        Layout.fillWidth: true
                        text: root.model.errorMessage
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.red
                    }
                }
            }
        }
        Item { Layout.fillHeight: true }
    }
}
