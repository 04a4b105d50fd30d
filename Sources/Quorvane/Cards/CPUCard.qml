import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The processor card: load as a ring and a counting percentage, the load line and the recent
// trend; the header shows the temperature or the thermal state. Its colour follows the
// thermal state, never the load. "Refresh" relieves background processes (a spinner while
// that runs); without `hasRejuvenate` there is no button.
GlassStatCard {
    id: card
    /// The processor sample as the dashboard state publishes it; not `available` before the first one.
    property dashboardCPU stats
    property list<real> history
    /// The dashboard state's thermal level (case name: "nominal", ... "unknown").
    property string thermalLevel: "unknown"
    /// Degrees Celsius, NaN without a sensor reading.
    property real temperatureCelsius: NaN
    property bool isRejuvenating: false
    property bool hasRejuvenate: true
    signal rejuvenate()

    readonly property cpuCardContent presented: CardPresenters.cpuCard(stats, thermalLevel, temperatureCelsius, Texts.language)

    icon: "cpu"
    title: Texts.text.cardCPU
    accent: presented.accent
    trailingValue: presented.headerValue
    trailingValueColor: presented.accent
    actionTitle: hasRejuvenate ? Texts.text.actionRejuvenateShort : ""
    hasAction: hasRejuvenate
    isActionLoading: isRejuvenating
    onAction: rejuvenate()
    ringValue: presented.ringValue
    ringLabel: presented.ringLabel

    CardUnavailableText {
        objectName: "unavailable"
        visible: !card.presented.hasStats
    }
    ColumnLayout {
        visible: card.presented.hasStats
        spacing: 3
        CountUpText {
            objectName: "loadPercent"
            to: card.presented.loadPercent
            format: function (n) { return CardPresenters.roundedPercent(n) }
            font: LiquidGlassTypography.detail
        }
        Text {
            objectName: "loadText"
            Layout.fillWidth: true
            text: card.presented.loadText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        MiniTrend {
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            values: card.history
            accent: card.presented.accent
        }
    }
}
