import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The persistence baseline card: the saved snapshot's size, the buttons that create, compare,
// update and clear it (disabled while one of them works), and the last comparison with its
// added, modified and removed entries, shown on request.
GuardCard {
    id: root
    /// `GuardPresenters.baselineCard` and `GuardPresenters.diffRows`.
    property guardBaselineCard card
    property list<guardDiffRow> diffRows
    /// The comparison's entries are listed.
    property bool isShowingBaselineDetails: false
    signal create()
    signal compare()
    signal clear()

    padding: 12
    radius: 14

    ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            SymbolIcon {
                name: "clock.arrow.circlepath"
                size: 13
                color: DashboardPalette.accent
            }
            Text {
                Layout.fillWidth: true
                text: Texts.text.guardBaselineTitle
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
                FullTextToolTip {}
            }
            Text {
                objectName: "baselineMissing"
                visible: root.card.hasBaseline !== true
                text: root.card.headerTrailingText || ""
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
            Rectangle {
                objectName: "baselineBadge"
                visible: root.card.hasBaseline === true
                implicitWidth: badgeText.implicitWidth + 14
                implicitHeight: badgeText.implicitHeight + 4
                radius: height / 2
                color: Colors.withAlpha(DashboardPalette.accent, 0.12)
                Text {
                    id: badgeText
                    objectName: "baselineBadgeText"
                    anchors.centerIn: parent
                    text: root.card.headerTrailingText || ""
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.Bold
                    color: DashboardPalette.accent
                }
            }
        }

        Text {
            Layout.fillWidth: true
            text: Texts.text.guardBaselineExplanation
            wrapMode: Text.Wrap
            lineHeightMode: Text.FixedHeight
            lineHeight: Math.ceil(fontMetrics.lineSpacing + 2)
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
            FontMetrics {
                id: fontMetrics
                font.pointSize: LiquidGlassTypography.size(10.5)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            GuardCapsuleButton {
                objectName: "baselineCreate"
                visible: root.card.hasBaseline !== true
                enabled: root.card.buttonsEnabled === true
                symbol: "camera.fill"
                text: Texts.text.guardBaselineCreate
                textSize: 10.5
                spacing: 5
                horizontalPadding: 14
                verticalPadding: 6
                onClicked: root.create()
            }
            GuardCapsuleButton {
                objectName: "baselineCompare"
                visible: root.card.hasBaseline === true
                enabled: root.card.buttonsEnabled === true
                symbol: "arrow.triangle.swap"
                text: Texts.text.guardBaselineCompare
                textSize: 10.5
                spacing: 5
                horizontalPadding: 13
                verticalPadding: 6
                onClicked: root.compare()
            }
            GuardCapsuleButton {
                objectName: "baselineUpdate"
                visible: root.card.hasBaseline === true
                enabled: root.card.buttonsEnabled === true
                text: Texts.text.guardBaselineUpdate
                textSize: 10.5
                weight: Font.Medium
                textColor: SystemColors.primaryLabel
                fill: DashboardPalette.cardFill
                borderColor: DashboardPalette.cardStroke
                borderWidth: 1
                horizontalPadding: 10
                verticalPadding: 6
                onClicked: root.create()
            }
            GuardCapsuleButton {
                objectName: "baselineClear"
                visible: root.card.hasBaseline === true
                enabled: root.card.buttonsEnabled === true
                text: Texts.text.guardBaselineClear
                textSize: 10.5
                weight: Font.Medium
                textColor: SystemColors.secondaryLabel
                fill: "transparent"
                horizontalPadding: 8
                verticalPadding: 6
                onClicked: root.clear()
            }
            Item { Layout.fillWidth: true }
            SmallSpinner {
                objectName: "baselineSpinner"
                visible: root.card.showsSpinner === true
                scale: 0.65
            }
        }

        ColumnLayout {
            objectName: "baselineComparison"
            Layout.fillWidth: true
            Layout.topMargin: 4
            visible: root.card.showsComparison === true
            spacing: 6
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                SymbolIcon {
                    name: root.card.comparisonSymbol || "checkmark.circle.fill"
                    size: 11
                    color: root.card.comparisonColor || SystemColors.green
                }
                Text {
                    objectName: "baselineSummary"
                    Layout.fillWidth: true
                    text: root.card.comparisonSummary || ""
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                GuardCapsuleButton {
                    objectName: "baselineDetailsToggle"
                    text: root.isShowingBaselineDetails ? Texts.text.guardDetailsCollapse : Texts.text.guardDetailsExpand
                    textSize: 10
                    weight: Font.DemiBold
                    textColor: DashboardPalette.accent
                    fill: "transparent"
                    horizontalPadding: 0
                    verticalPadding: 0
                    onClicked: root.isShowingBaselineDetails = !root.isShowingBaselineDetails
                }
            }
            GuardCard {
                objectName: "baselineDetails"
                Layout.fillWidth: true
                visible: root.isShowingBaselineDetails
                padding: 8
                radius: 8
                Column {
                    spacing: 4
                    Repeater {
                        model: root.diffRows
                        delegate: RowLayout {
                            id: diffRow
                            required property guardDiffRow modelData
                            width: parent ? parent.width : 0
                            spacing: 4
                            Text {
                                text: diffRow.modelData.marker
                                font.family: "monospace"
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Bold
                                color: diffRow.modelData.markerColor
                            }
                            Text {
                                Layout.maximumWidth: Math.ceil(implicitWidth)
                                Layout.fillWidth: true
                                text: diffRow.modelData.name
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                font.weight: Font.DemiBold
                                color: diffRow.modelData.nameColor
                            }
                            Text {
                                Layout.fillWidth: true
                                visible: text.length > 0
                                text: diffRow.modelData.trailingText
                                textFormat: Text.PlainText
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(9.5)
                                color: SystemColors.secondaryLabel
                            }
                        }
                    }
                }
            }
        }
    }
}
