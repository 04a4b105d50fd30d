import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// "Raporty & Eksport Audytu": the Markdown audit report and the findings CSV, both written by
// the controller, which tells the outcome through the module's alert.
GuardSettingsCard {
    id: root
    property GuardController viewModel

    title: Texts.text.guardSettingsReportsTitle
    icon: "doc.text.fill"
    rowSpacing: 10

    Text {
        text: Texts.text.guardSettingsReportsExplanation
        wrapMode: Text.Wrap
        lineHeight: 1.1
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.secondaryLabel
    }

    Row {
        spacing: 8
        GuardCapsuleButton {
            objectName: "exportMarkdown"
            symbol: "doc.text.fill"
            text: Texts.text.guardSettingsMarkdownReport
            textSize: 9.5
            textColor: "black"
            fill: "white"
            onClicked: root.viewModel.settings.exportSecurityAuditReport()
        }
        GuardCapsuleButton {
            objectName: "exportCSV"
            symbol: "tablecells.fill"
            text: Texts.text.guardSettingsCsvFindings
            textSize: 9.5
            textColor: DashboardPalette.accent
            fill: Colors.withAlpha(DashboardPalette.accent, 0.12)
            borderColor: Colors.withAlpha(DashboardPalette.accent, 0.4)
            borderWidth: 0.5
            onClicked: root.viewModel.findings.exportFindingsCSV()
        }
    }
}
