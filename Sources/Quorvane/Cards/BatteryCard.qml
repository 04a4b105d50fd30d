import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The battery card: charge as a ring, a counting percentage and a bar, the charging state or
// the time remaining, and a symbol that follows the level; red below 20 %. Without a battery
// it says so, in the secondary colour throughout. No button.
GlassStatCard {
    id: card
    /// The battery as the dashboard state publishes it; not `available` on a machine without one.
    property dashboardBattery stats

    readonly property batteryCardContent presented: CardPresenters.batteryCard(stats, Texts.language)

    icon: presented.symbol
    title: Texts.text.cardBattery
    accent: presented.accent
    trailingValue: presented.statusText
    trailingValueColor: SystemColors.secondaryLabel
    ringValue: presented.ringValue
    ringLabel: presented.ringLabel

    Text {
        objectName: "noBattery"
        visible: !card.presented.hasBattery
        text: card.presented.statusText
        elide: Text.ElideRight
        font.pointSize: LiquidGlassTypography.size(11.5)
        color: SystemColors.secondaryLabel
    }
    ColumnLayout {
        visible: card.presented.hasBattery
        spacing: 3
        CountUpText {
            objectName: "percentage"
            to: card.presented.percentage
            format: function (n) { return CardPresenters.integerPercent(n) }
            font: LiquidGlassTypography.detail
        }
        Text {
            objectName: "status"
            Layout.fillWidth: true
            text: card.presented.statusText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        AnimatedBar {
            value: card.presented.percentage
            max: 100
            accent: card.presented.accent
            barHeight: 5
            // Each sample shows at once: a glide per sample draws frames all the time.
            glidesToChanges: false
        }
    }
}
