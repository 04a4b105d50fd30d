import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The smart care card of the dashboard: header with the details button, the three pillar
// cards, the breakdown panel and the one action that fits the scanner's state. Every text,
// tint and visibility comes from the card model; the run asks first, naming what goes.
Item {
    id: root
    /// A `SmartCareCardModel`.
    property SmartCareCardModel model
    /// Whether the question before a run is up.
    property bool confirming: false

    readonly property real contentHeight: body.implicitHeight + 26

    implicitHeight: confirming ? Math.max(contentHeight, alert.panelHeight + 24) : contentHeight

    Connections {
        target: Texts
        function onLanguageChanged() { if (root.model) root.model.refresh() }
    }

    GlassCard {
        anchors.fill: parent
        cornerRadius: 14
        Item {}
    }

    ColumnLayout {
        id: body
        x: 13
        y: 13
        width: root.width - 26
        spacing: 10

        RowLayout {
            objectName: "smartCareHeader"
            Layout.fillWidth: true
            spacing: 8
            IconBadge {
                systemImage: "wand.and.stars"
                tint: DashboardPalette.accent
                size: 28
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.smartCareTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.smartCareSubtitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "smartCareDetailsButton"
                visible: root.model !== null && root.model.showsDetailsButton
                onClicked: root.model.isDetailsExpanded = !root.model.isDetailsExpanded
                Rectangle {
                    implicitWidth: toggleRow.implicitWidth + 14
                    implicitHeight: toggleRow.implicitHeight + 7
                    radius: height / 2
                    color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.12)
                    RowLayout {
                        id: toggleRow
                        anchors.centerIn: parent
                        spacing: 3
                        Text {
                            text: root.model ? root.model.detailsToggleText : ""
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Medium
                            color: DashboardPalette.accent
                        }
                        SymbolIcon {
                            name: root.model ? root.model.detailsChevron : "chevron.down"
                            size: 8
                            color: DashboardPalette.accent
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "smartCarePillars"
            Layout.fillWidth: true
            spacing: 8
            SmartCarePillarCard {
                objectName: "cleanupPillar"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                symbol: "sparkles"
                tint: SystemColors.orange
                title: Texts.text.smartCarePillarCleanup
                subtitle: Texts.text.smartCarePillarCleanupDesc
                value: root.model ? root.model.cleanupValue : ""
                busy: root.model !== null && root.model.isScanning
            }
            SmartCarePillarCard {
                objectName: "guardPillar"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                symbol: "shield.checkerboard"
                tint: root.model ? root.model.guardColor : SystemColors.green
                title: Texts.text.smartCarePillarGuard
                subtitle: Texts.text.smartCarePillarGuardDesc
                value: root.model ? root.model.guardValue : ""
                busy: root.model !== null && root.model.isScanning
            }
            SmartCarePillarCard {
                objectName: "perfPillar"
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                Layout.fillHeight: true
                symbol: "bolt.horizontal.fill"
                tint: SystemColors.purple
                title: Texts.text.smartCarePillarSpeed
                subtitle: Texts.text.smartCarePillarSpeedDesc
                value: root.model ? root.model.perfValue : ""
                busy: root.model !== null && root.model.isScanning
            }
        }

        Item {
            id: panelSlot
            objectName: "smartCarePanelSlot"
            readonly property bool shown: root.model !== null && root.model.showsPanel
            Layout.fillWidth: true
            Layout.preferredHeight: shown ? panel.implicitHeight : 0
            visible: shown || panel.opacity > 0.01
            clip: true

            Rectangle {
                id: panel
                objectName: "smartCarePanel"
                width: parent.width
                implicitHeight: grid.implicitHeight + 16
                height: implicitHeight
                radius: 9
                color: Qt.rgba(0, 0, 0, 0.18)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.06)
                opacity: panelSlot.shown ? 1 : 0
                y: panelSlot.shown ? 0 : -12
                Behavior on opacity { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }
                Behavior on y { NumberAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }

                // A positioner, not a layout: the badges are answered afresh with every scan and
                // language, and Qt 6.4's layouts read a badge the Repeater has freed (a crash under
                // X11). Two columns of equal width.
                Grid {
                    id: grid
                    x: 8
                    y: 8
                    width: panel.width - 16
                    columns: 2
                    rowSpacing: 6
                    columnSpacing: 6
                    Repeater {
                        id: badges
                        model: root.model ? root.model.badges : []
                        SmartCareBadge {
                            required property smartCareBadgeItem modelData
                            required property int index
                            readonly property int columnsUsed: Math.min(grid.columns, badges.count)  // qmllint disable unqualified
                            width: DesignGeometry.equalRowShare(grid.width, grid.columnSpacing, columnsUsed, index % grid.columns)  // qmllint disable unqualified
                            symbol: modelData.symbol
                            title: modelData.title
                            value: modelData.value
                            tint: modelData.tint
                        }
                    }
                }
            }
        }

        ColumnLayout {
            objectName: "smartCareActions"
            Layout.fillWidth: true
            Layout.topMargin: 2
            spacing: 6
            readonly property int action: root.model ? root.model.action : SmartCareActions.Start

            SmartCareActionButton {
                objectName: "smartCareStartButton"
                visible: parent.action === SmartCareActions.Start
                Layout.fillWidth: true
                symbol: "sparkles"
                text: Texts.text.smartCareStartScanButton
                onClicked: root.model.startScan()
            }
            RowLayout {
                objectName: "smartCareProgress"
                visible: parent.action === SmartCareActions.Scanning || parent.action === SmartCareActions.Executing
                Layout.fillWidth: true
                Layout.topMargin: 6
                Layout.bottomMargin: 6
                spacing: 8
                Item { Layout.fillWidth: true }
                SmallSpinner {}
                Text {
                    objectName: "smartCareProgressText"
                    Layout.maximumWidth: body.width - 40
                    text: root.model ? root.model.progressText : ""
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillWidth: true }
            }
            SmartCareActionButton {
                objectName: "smartCareRunButton"
                visible: parent.action === SmartCareActions.Run
                Layout.fillWidth: true
                symbol: "checkmark.circle.fill"
                text: root.model ? root.model.runText : ""
                fill: SystemColors.green
                onClicked: root.confirming = true
            }
            Rectangle {
                objectName: "smartCareResult"
                visible: parent.action === SmartCareActions.Completed
                Layout.fillWidth: true
                implicitHeight: resultColumn.implicitHeight + 16
                radius: 8
                color: Qt.rgba(SystemColors.green.r, SystemColors.green.g, SystemColors.green.b, 0.1)
                ColumnLayout {
                    id: resultColumn
                    x: 8
                    y: 8
                    width: parent.width - 16
                    spacing: 6
                    // The symbol and the message, centred together; a long message wraps.
                    Item {
                        Layout.fillWidth: true
                        implicitHeight: resultRow.implicitHeight
                        Row {
                            id: resultRow
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 6
                            SymbolIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "checkmark.seal.fill"
                                size: 14
                                color: SystemColors.green
                            }
                            Text {
                                id: completedText
                                objectName: "smartCareCompletedText"
                                width: Math.min(Math.ceil(completedMetrics.advanceWidth) + 1, resultColumn.width - 20)
                                text: root.model ? root.model.completedText : ""
                                wrapMode: Text.Wrap
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                            TextMetrics {
                                id: completedMetrics
                                font: completedText.font
                                text: completedText.text
                            }
                        }
                    }
                    Text {
                        objectName: "smartCareClosedAppsText"
                        visible: text.length > 0
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.model ? root.model.closedAppsText : ""
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                    PlainButton {
                        objectName: "smartCareScanAgainButton"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 2
                        onClicked: root.model.scanAgain()
                        Text {
                            text: Texts.text.smartCareScanAgainButton
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.Medium
                            color: DashboardPalette.accent
                        }
                    }
                }
            }
        }
    }

    ConfirmationAlert {
        id: alert
        objectName: "smartCareConfirmation"
        visible: root.confirming
        title: Texts.text.smartCareConfirmTitle
        message: root.model ? root.model.confirmMessage : ""
        confirmText: Texts.text.smartCareConfirmRun
        cancelText: Texts.text.diskScanCancel
        onCancelled: root.confirming = false
        onConfirmed: {
            root.confirming = false
            root.model.runCare()
        }
        Text {
            objectName: "smartCareConfirmQuitApps"
            visible: text.length > 0
            Layout.fillWidth: true
            text: root.model ? root.model.confirmQuitApps : ""
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.orange
        }
    }
}
