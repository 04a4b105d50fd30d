import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The last dylib injection audit: the title with the count of its findings and the rescan
// button (a spinner while an audit runs), the strip with how much was examined and the
// verdict, then one card per finding, or the empty card. The cards of the last result stay
// while the next audit runs.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubDylibSection section: controller
        ? PrivacyHubSystemPresenters.dylibAuditSection(controller.system.dylibAuditResult, controller.system.isLoadingDylibs)
        : PrivacyHubSystemPresenters.dylibAuditSection(noResult, false)
    /// What shows without a controller: no audit yet.
    property guardDylibAudit noResult

    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "dylibTitle"
            Layout.fillWidth: true
            text: root.section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        HubScanButton {
            objectName: "dylibScan"
            text: Texts.text.guardDylibScan
            loading: root.section.isLoading
            onClicked: root.controller.system.refreshDylibAudit()
        }
    }

    Rectangle {
        objectName: "dylibSummary"
        visible: root.section.hasSummary
        Layout.fillWidth: true
        implicitHeight: strip.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.02)
        RowLayout {
            id: strip
            anchors.fill: parent
            anchors.margins: 8
            spacing: 8
            SymbolIcon {
                name: "memorychip"
                size: 10
                color: DashboardPalette.accent
            }
            Text {
                objectName: "dylibScanned"
                Layout.fillWidth: true
                Layout.leftMargin: -3
                text: root.section.hasSummary ? root.section.summaryScannedText : ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(9.5)
                color: SystemColors.secondaryLabel
            }
            Rectangle {
                implicitWidth: 6
                implicitHeight: 6
                radius: 3
                color: verdict.color
            }
            Text {
                id: verdict
                objectName: "dylibVerdict"
                Layout.leftMargin: -4
                text: root.section.hasSummary ? root.section.summaryVerdictText : ""
                textFormat: Text.PlainText
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: Font.DemiBold
                color: root.section.hasSummary ? root.section.summaryVerdictColor : SystemColors.green
            }
        }
    }

    Text {
        objectName: "dylibNotExamined"
        Layout.fillWidth: true
        visible: root.section.hasNotExaminedText
        text: root.section.notExaminedText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: SystemColors.orange
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: dylibCards.count > 0
        Repeater {
            id: dylibCards
            model: PrivacyHubDylibCardRows { records: root.section.cards }
            delegate: DylibAuditCard {
                required property privacyHubDylibCard record
                width: parent ? parent.width : 0
                card: record
            }
        }
    }

    HubCleanCard {
        objectName: "dylibEmptyCard"
        visible: root.section.cards.length === 0
        icon: "shield.lefthalf.filled"
        iconColor: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                           SystemColors.secondaryLabel.b, 0.5)
        text: root.section.emptyText
    }
}
