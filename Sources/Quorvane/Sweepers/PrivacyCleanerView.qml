import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The privacy cleaner: the traces the shared scanner found, in five sections, the harmless
// ones ticked; after a confirmation that names what goes, the ticked ones are deleted for
// good and the freed amount shows. Opening the screen with an empty list scans.
GlassCard {
    id: root
    /// The scanner shown; the application's one unless a host gives another.
    property PrivacyScanner scanner: Sweepers.privacyScanner
    property bool showConfirmDialog: false

    readonly property PrivacyCleanerScreenModel screen: PrivacyCleanerScreenModel { scanner: root.scanner }
    readonly property bool busy: screen.isScanning || screen.isCleaning

    Layout.fillWidth: true
    cornerRadius: 12
    implicitWidth: 480

    Component.onCompleted: screen.appear()

    Item {
        implicitWidth: content.implicitWidth + 28
        implicitHeight: Math.max(content.implicitHeight + 28,
                                 root.showConfirmDialog ? confirmation.panelHeight + 40 : 0)

        ColumnLayout {
            id: content
            x: 14
            y: 14
            width: parent.width - 28
            spacing: 12

            // Header bar.
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.privacyTitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(14)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.privacySubtitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
                RowLayout {
                    objectName: "privacyHeaderButtons"
                    Layout.alignment: Qt.AlignTop
                    visible: !root.busy
                    spacing: 8
                    PlainButton {
                        objectName: "privacyRecommended"
                        visible: root.screen.showsSelectionButtons
                        onClicked: root.screen.selectRecommended()
                        Text {
                            text: Texts.text.privacyRecommended
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.DemiBold
                            color: DashboardPalette.accent
                        }
                    }
                    PlainButton {
                        objectName: "privacyAllOrNone"
                        visible: root.screen.showsSelectionButtons
                        onClicked: root.screen.toggleAll()
                        Text {
                            objectName: "privacyAllOrNoneText"
                            text: root.screen.allOrNoneTitle
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.DemiBold
                            color: SystemColors.secondaryLabel
                        }
                    }
                    PlainButton {
                        id: refreshButton
                        objectName: "privacyRefresh"
                        onClicked: root.screen.refresh()
                        ToolTip.visible: refreshButton.hovered
                        ToolTip.text: Texts.text.refresh
                        SymbolIcon {
                            name: "arrow.clockwise"
                            size: 12
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            // Scanning placeholder.
            ColumnLayout {
                objectName: "privacyScanningPlaceholder"
                Layout.fillWidth: true
                Layout.minimumHeight: 140
                visible: root.screen.isScanning
                spacing: 10
                Item { Layout.fillHeight: true }
                SmallSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 24
                    implicitHeight: 24
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.privacyScanning
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // Empty state.
            ColumnLayout {
                objectName: "privacyEmptyState"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: !root.screen.isScanning && !root.screen.hasItems
                spacing: 6
                Item { Layout.fillHeight: true }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.shield.fill"
                    size: 26
                    color: SystemColors.green
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.privacyAllClean
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // The sections.
            Flickable {
                id: list
                objectName: "privacyList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(sections.implicitHeight + 12, 320)
                visible: !root.screen.isScanning && root.screen.hasItems
                contentWidth: width
                contentHeight: sections.implicitHeight + 12
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                // Positioners hold the sections and their rows: both change with every scan,
                // and Qt 6.4's layouts read a row the Repeater has freed (a crash under X11).
                Column {
                    id: sections
                    width: list.width - 10
                    spacing: 12
                    Repeater {
                        model: root.screen.sections
                        delegate: ColumnLayout {
                            id: section
                            required property string categoryId
                            required property string title
                            /// The category's own rows, `privacyTraceRow`s.
                            required property RecordListModel items
                            objectName: "privacySection_" + categoryId
                            width: parent ? parent.width : 0
                            spacing: 6
                            Text {
                                Layout.fillWidth: true
                                Layout.leftMargin: 4
                                Layout.rightMargin: 4
                                text: section.title
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.Bold
                                color: SystemColors.secondaryLabel
                            }
                            Column {
                                Layout.fillWidth: true
                                spacing: 4
                                Repeater {
                                    model: section.items
                                    delegate: PrivacyItemRow {
                                        id: traceRow
                                        objectName: "privacyRow_" + traceId
                                        width: parent ? parent.width : 0
                                        onToggled: selected => root.screen.setSelected(traceRow.traceId, selected)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // What the last clean left because a browser holds it open.
            Text {
                objectName: "privacyHeldOpenMessage"
                Layout.fillWidth: true
                Layout.leftMargin: 4
                Layout.rightMargin: 4
                visible: list.visible && text.length > 0
                text: root.screen.heldOpenMessage
                wrapMode: Text.WordWrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.orange
            }

            // Bottom action bar.
            RowLayout {
                objectName: "privacyBottomBar"
                Layout.fillWidth: true
                Layout.topMargin: -6
                visible: list.visible
                spacing: 4
                ColumnLayout {
                    spacing: 2
                    Text {
                        objectName: "privacySelectionSummary"
                        text: root.screen.selectionSummary
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        objectName: "privacySelectionTotal"
                        text: root.screen.selectionTotal
                        font.pointSize: LiquidGlassTypography.size(10)
                        color: SystemColors.secondaryLabel
                    }
                }
                Item { Layout.fillWidth: true }
                Text {
                    objectName: "privacyActionMessage"
                    Layout.rightMargin: 4
                    Layout.maximumWidth: 150
                    visible: text.length > 0
                    text: root.screen.actionMessage
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Medium
                    color: SystemColors.green
                }
                Rectangle {
                    id: cleanButton
                    objectName: "privacyCleanButton"
                    enabled: root.screen.hasSelection && !root.screen.isCleaning
                    opacity: enabled ? 1 : 0.45
                    implicitWidth: cleanLabel.implicitWidth + 24
                    implicitHeight: cleanLabel.implicitHeight + 12
                    radius: 8
                    color: DashboardPalette.accent
                    RowLayout {
                        id: cleanLabel
                        anchors.centerIn: parent
                        spacing: 6
                        SmallSpinner {
                            objectName: "privacyCleaningSpinner"
                            visible: root.screen.isCleaning
                            implicitWidth: 12
                            implicitHeight: 12
                            color: "black"
                        }
                        SymbolIcon {
                            visible: !root.screen.isCleaning
                            name: "hand.raised.fill"
                            size: 12
                            color: "black"
                        }
                        Text {
                            text: Texts.text.privacyCleanButton
                            font.pointSize: LiquidGlassTypography.size(11.5)
                            font.weight: Font.DemiBold
                            color: "black"
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: cleanButton.enabled
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.showConfirmDialog = true
                    }
                }
            }
        }

        ConfirmationAlert {
            id: confirmation
            objectName: "privacyConfirmation"
            visible: root.showConfirmDialog
            title: root.screen.confirmationTitle
            message: root.screen.confirmationMessage
            confirmText: root.screen.confirmationAction
            cancelText: root.screen.confirmationCancel
            onConfirmed: {
                root.showConfirmDialog = false
                root.screen.clean()
            }
            onCancelled: root.showConfirmDialog = false

            // The lines change with the selection: their Repeater sits in a positioner, since the
            // alert's body is a layout (Qt 6.4's layouts read freed delegates).
            Column {
                objectName: "privacyConfirmationLines"
                Layout.fillWidth: true
                Repeater {
                    model: root.screen.confirmationLines
                    delegate: Text {
                        required property string modelData
                        width: parent ? parent.width : 0
                        text: "• " + modelData
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: SystemColors.primaryLabel
                    }
                }
            }
            Text {
                objectName: "privacyConfirmationTotal"
                Layout.fillWidth: true
                Layout.topMargin: 2
                text: root.screen.selectionSummary + " · " + root.screen.selectionTotal
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
        }
    }
}
