import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Time Machine exclusions of the tools tab: the large developer and AI cache folders of
// this home with their size, each left out of backups or taken back in with one tap (no
// confirmation). Showing it scans. Its texts are fixed Polish texts; names and categories
// come from the candidate table.
SweeperCard {
    id: root
    /// The panel's state; a new one with every panel.
    property TimeMachineExclusionScreenModel model: TimeMachineExclusionScreenModel {}

    Component.onCompleted: model.scanCandidates()

    SweeperCardHeader {
        Layout.fillWidth: true
        symbol: "clock.arrow.circlepath"
        title: Texts.text.timeMachineTitle
        subtitle: Texts.text.timeMachineSubtitle
        refreshable: root.model.isAvailable
        onRefresh: root.model.scanCandidates()
    }

    // The rows, scrolling past 200 points; while the first scan runs, an empty area.
    Flickable {
        id: scroller
        objectName: "timeMachineCandidates"
        visible: root.model.candidates.length > 0 || root.model.isLoading
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(rows.implicitHeight, 200)
        contentWidth: width
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        // A positioner holds the rows (a layout reads rows the Repeater has freed when the
        // list changes: a crash under X11 with Qt 6.4).
        Column {
            id: rows
            width: scroller.width
            spacing: 6

            Repeater {
                model: root.model.candidates
                delegate: Rectangle {
                    id: row
                    required property timeMachineRow modelData
                    objectName: "timeMachineRow_" + modelData.id
                    readonly property bool excluded: modelData.isExcluded
                    width: parent ? parent.width : 0
                    implicitHeight: rowContent.implicitHeight + 16
                    radius: 9
                    color: Qt.rgba(1, 1, 1, 0.02)

                    RowLayout {
                        id: rowContent
                        x: 8
                        y: 8
                        width: row.width - 16
                        spacing: 8

                        SymbolIcon {
                            objectName: "timeMachineStateSymbol"
                            name: row.excluded ? "minus.circle.fill" : "plus.circle.fill"
                            size: 12
                            color: row.excluded ? SystemColors.green : SystemColors.orange
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                Text {
                                    Layout.fillWidth: implicitWidth > width
                                    Layout.maximumWidth: Math.ceil(implicitWidth)
                                    text: row.modelData.name
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(10.5)
                                    font.weight: Font.Bold
                                    color: SystemColors.primaryLabel
                                }
                                Rectangle {
                                    implicitWidth: chip.implicitWidth + 8
                                    implicitHeight: chip.implicitHeight + 2
                                    radius: height / 2
                                    color: Qt.rgba(1, 1, 1, 0.04)
                                    Text {
                                        id: chip
                                        anchors.centerIn: parent
                                        text: row.modelData.category
                                        font.pointSize: LiquidGlassTypography.size(8)
                                        color: SystemColors.secondaryLabel
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Text {
                                text: row.modelData.sizeText
                                font.family: "monospace"
                                font.pointSize: LiquidGlassTypography.size(9)
                                color: DashboardPalette.accent
                            }
                        }
                        PlainButton {
                            objectName: "timeMachineToggle"
                            onClicked: root.model.toggleExclusion(row.modelData.id) // qmllint disable unqualified
                            Rectangle {
                                implicitWidth: toggleText.implicitWidth + 16
                                implicitHeight: toggleText.implicitHeight + 7
                                radius: height / 2
                                color: row.excluded ? Colors.withAlpha(SystemColors.green, 0.15) : "white"
                                border.width: row.excluded ? 1 : 0
                                border.color: Colors.withAlpha(SystemColors.green, 0.4)
                                Text {
                                    id: toggleText
                                    anchors.centerIn: parent
                                    text: row.modelData.toggleLabel
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    font.weight: Font.Bold
                                    color: row.excluded ? SystemColors.green : "black"
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    Text {
        objectName: "timeMachineEmpty"
        visible: !scroller.visible && root.model.isAvailable
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: Texts.text.timeMachineEmpty
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(10)
        color: SystemColors.secondaryLabel
    }

    // Without the backup tool there is nothing to list or exclude: said once.
    Text {
        objectName: "timeMachineUnavailable"
        visible: !root.model.isAvailable
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        text: Texts.text.notAvailableOnThisSystem
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(10)
        color: SystemColors.secondaryLabel
    }

    SweeperMessageLine {
        objectName: "timeMachineStatusMessage"
        text: root.model.statusMessage
        color: DashboardPalette.accent
    }
}
