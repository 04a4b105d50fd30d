import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The last process-tree audit: the title with the process count and the refresh (a spinner
// while the controller audits), the statistics over every process, the suspicious-only filter
// with "shown / all", then the cards (the first 50, or every suspicious one with the filter),
// the empty card or the no-suspicious card. Kill, the reputation lookup and the reveal go
// through the controller; nothing asks for a confirmation.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    property bool showOnlySuspicious: false
    /// The pid of the expanded card; 0 while every card is collapsed.
    property int expandedPID: 0
    readonly property privacyHubProcessSection section: controller
        ? PrivacyHubPresenters.processTreeSection(controller.network.processTreeNodes, controller.network.isLoadingProcessTree,
                                                  showOnlySuspicious)
        : PrivacyHubPresenters.processTreeSection(noNodes, false, showOnlySuspicious)
    /// What shows without a controller: no processes.
    property guardProcessNodeList noNodes
    readonly property color red: SystemColors.red

    objectName: "processTreeSection"
    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "processTitle"
            Layout.fillWidth: true
            text: root.section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        HubScanButton {
            objectName: "processRefresh"
            text: Texts.text.refresh
            loading: root.section.isLoading
            onClicked: root.controller.network.refreshProcessTree()
        }
    }

    Rectangle {
        objectName: "processStats"
        Layout.fillWidth: true
        implicitHeight: stats.implicitHeight + 12
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.025)
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.06)
        RowLayout {
            id: stats
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            spacing: 8
            // A positioner holds the badges: they are answered afresh with every audit and
            // every change of language, and Qt 6.4's layout engine reads a badge the Repeater
            // has just destroyed (a crash under X11).
            Row {
                Layout.alignment: Qt.AlignVCenter
                spacing: 8
                Repeater {
                    model: root.section.badges
                    delegate: HubStatBadge {
                        required property privacyHubStat modelData
                        objectName: "processBadge"
                        icon: modelData.icon
                        value: modelData.value
                        label: modelData.label
                        tint: modelData.color
                        stacked: true
                    }
                }
            }
            Item { Layout.fillWidth: true }
            Text {
                objectName: "totalMemory"
                visible: root.section.hasTotalMemoryText
                text: root.section.totalMemoryText
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        GuardCapsuleButton {
            objectName: "suspiciousFilter"
            readonly property bool on: root.section.filterOn
            symbol: root.section.filterIcon
            symbolSize: 8.5
            text: root.section.filterText
            textSize: 9
            weight: Font.Medium
            textColor: on ? root.red : SystemColors.secondaryLabel
            fill: on ? Qt.rgba(root.red.r, root.red.g, root.red.b, 0.1) : Qt.rgba(1, 1, 1, 0.04)
            borderColor: on ? Qt.rgba(root.red.r, root.red.g, root.red.b, 0.4) : Qt.rgba(1, 1, 1, 0.08)
            borderWidth: 0.5
            horizontalPadding: 8
            verticalPadding: 3.5
            onClicked: root.showOnlySuspicious = !root.showOnlySuspicious
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "processCount"
            text: root.section.countText
            textFormat: Text.PlainText
            font.pointSize: LiquidGlassTypography.size(8.5)
            color: SystemColors.secondaryLabel
        }
    }

    Text {
        objectName: "processNotExamined"
        Layout.fillWidth: true
        visible: root.section.hasNotExaminedText
        text: root.section.notExaminedText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: SystemColors.orange
    }

    // The cards come and go with every audit: a positioner holds them, for the reason the
    // badges' Row gives.
    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: root.section.showsCards
        Repeater {
            model: PrivacyHubProcessCardRows { records: root.section.showsCards ? root.section.cards : [] }
            delegate: ProcessCard {
                required property privacyHubProcessCard record
                width: parent ? parent.width : 0
                card: record
                expanded: root.expandedPID > 0 && root.expandedPID === record.pid // qmllint disable unqualified
                onToggleExpansion: root.expandedPID = // qmllint disable unqualified
                    PrivacyHubPresenters.toggledProcessExpansion(root.expandedPID, record.pid)
                onReveal: root.controller.revealPath(record.pathText) // qmllint disable unqualified
                onLookUp: root.controller.network.openVirusTotalForProcess(record.pid) // qmllint disable unqualified
                onKill: root.controller.network.terminateProcess(record.pid) // qmllint disable unqualified
            }
        }
    }

    HubCleanCard {
        objectName: "processEmptyCard"
        visible: root.section.showsEmptyCard
        icon: "cpu"
        iconColor: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                           SystemColors.secondaryLabel.b, 0.5)
        text: root.section.emptyText
    }

    Rectangle {
        objectName: "noSuspiciousCard"
        visible: root.section.showsNoSuspiciousCard
        Layout.fillWidth: true
        implicitHeight: clean.implicitHeight + 20
        radius: 9
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: DashboardPalette.cardStroke
        ColumnLayout {
            id: clean
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 10
            spacing: 6
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "checkmark.shield.fill"
                size: 24
                color: SystemColors.green
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: Texts.text.guardProcessNoSuspicious
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "noSuspiciousText"
                Layout.fillWidth: true
                Layout.leftMargin: 20
                Layout.rightMargin: 20
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: root.section.noSuspiciousText
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
            }
        }
    }
}
