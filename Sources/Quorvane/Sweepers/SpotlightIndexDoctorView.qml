import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Spotlight index doctor of the tools tab, for the volume "/": whether indexing is on, the
// indexing tool's status text (or that of this system's own indexer, named in the subtitle), the index size and the indexing processes, with a re-index
// and a restart of the indexing service (no confirmation). Showing it reads the status. Its
// texts are fixed Polish texts.
SweeperCard {
    id: root
    /// The panel's state; a new one with every panel.
    property SpotlightIndexDoctorScreenModel model: SpotlightIndexDoctorScreenModel {}

    Component.onCompleted: model.refreshStatus()

    SweeperCardHeader {
        Layout.fillWidth: true
        symbol: "magnifyingglass.circle.fill"
        title: Texts.text.spotlightTitle
        subtitle: root.model.subtitle
        refreshable: true
        onRefresh: root.model.refreshStatus()
    }

    // Status.
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: statusRow.implicitHeight + 20
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.02)
        border.width: 1
        border.color: DashboardPalette.cardStroke

        RowLayout {
            id: statusRow
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 12

            Rectangle {
                implicitWidth: 38
                implicitHeight: 38
                radius: 19
                color: Colors.withAlpha(root.model.statusColor, 0.15)
                SymbolIcon {
                    objectName: "spotlightStatusSymbol"
                    anchors.centerIn: parent
                    name: root.model.statusSymbol
                    size: 16
                    color: root.model.statusColor
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "spotlightHeading"
                    Layout.fillWidth: true
                    text: root.model.heading
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "spotlightStatusText"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: root.model.statusText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    color: SystemColors.secondaryLabel
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignVCenter
                spacing: 2
                Text {
                    objectName: "spotlightIndexSize"
                    Layout.alignment: Qt.AlignRight
                    visible: text !== ""
                    text: root.model.indexSizeText
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "spotlightProcessCount"
                    Layout.alignment: Qt.AlignRight
                    visible: text !== ""
                    text: root.model.processCountText
                    font.pointSize: LiquidGlassTypography.size(8)
                    color: DashboardPalette.accent
                }
            }
        }
    }

    // Repairs: two equally wide buttons, both disabled while one runs.
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        visible: root.model.actionsAvailable

        PlainButton {
            objectName: "spotlightRebuildButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.model.isPerformingAction
            onClicked: root.model.rebuildIndex()
            Rectangle {
                implicitHeight: rebuildLabel.implicitHeight + 12
                radius: height / 2
                color: "white"
                opacity: parent.enabled ? 1 : 0.5
                Row {
                    id: rebuildLabel
                    anchors.centerIn: parent
                    spacing: 5
                    SmallSpinner {
                        objectName: "spotlightSpinner"
                        visible: root.model.isPerformingAction
                        anchors.verticalCenter: parent.verticalCenter
                        width: 11
                        height: 11
                        color: "black"
                    }
                    SymbolIcon {
                        visible: !root.model.isPerformingAction
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.triangle.2.circlepath"
                        size: 9.5
                        color: "black"
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.text.spotlightReindexButton
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.Bold
                        color: "black"
                    }
                }
            }
        }
        PlainButton {
            objectName: "spotlightRestartButton"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: !root.model.isPerformingAction
            onClicked: root.model.restartMDS()
            Rectangle {
                implicitHeight: restartLabel.implicitHeight + 12
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 1
                border.color: DashboardPalette.cardStroke
                opacity: parent.enabled ? 1 : 0.5
                Row {
                    id: restartLabel
                    anchors.centerIn: parent
                    spacing: 4
                    SymbolIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "arrow.counterclockwise"
                        size: 9.5
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.text.spotlightRestartButton
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                }
            }
        }
    }

    SweeperMessageLine {
        objectName: "spotlightActionMessage"
        text: root.model.actionMessage
        color: DashboardPalette.accent
    }
}
