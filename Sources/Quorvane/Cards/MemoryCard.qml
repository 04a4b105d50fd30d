import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The memory card: used share as a ring and a counting percentage, the available memory, the
// recent trend and a "Free" button that starts a purge (a spinner while one runs); after a
// purge the freed amount shows in green in the trend's place. The colour turns orange above
// 80 % and red above 92 %.
GlassStatCard {
    id: card
    /// The memory sample as the dashboard state publishes it; not `available` before the first one.
    property dashboardMemory stats
    property list<real> history
    property bool isPurging: false
    /// What the last purge freed; empty while there is nothing to show.
    property string freedText
    signal purge()

    readonly property usageCardContent presented: CardPresenters.memoryCard(stats, Texts.language)
    readonly property bool hasFreedText: freedText !== ""

    icon: "memorychip"
    title: Texts.text.cardMemory
    accent: presented.accent
    actionTitle: Texts.text.free
    hasAction: true
    isActionLoading: isPurging
    onAction: purge()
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
            objectName: "usedPercent"
            to: card.presented.usedPercent
            format: function (n) { return CardPresenters.roundedPercent(n) }
            font: LiquidGlassTypography.detail
        }
        Text {
            objectName: "available"
            Layout.fillWidth: true
            text: card.presented.availableText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
        // The card's height is fixed: for the few seconds the freed amount shows, it takes
        // the trend's place.
        MiniTrend {
            visible: !card.hasFreedText
            Layout.fillWidth: true
            Layout.preferredHeight: 14
            values: card.history
            accent: card.presented.accent
        }
        Text {
            objectName: "freedText"
            visible: card.hasFreedText
            Layout.fillWidth: true
            text: card.hasFreedText ? card.freedText : ""
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.DemiBold
            color: SystemColors.green
        }
    }
}
