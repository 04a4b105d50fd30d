import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The disk card: how full the startup volume is as a ring, a counting percentage and a bar,
// the available space, and a "Clean" button (a spinner while cleaning). Orange when less than
// 15 % of the volume is free.
GlassStatCard {
    id: card
    /// The startup volume's figures as the dashboard state publishes them; not `available` when
    /// the volume cannot be read.
    property dashboardDisk stats
    property bool isCleaning: false
    signal clean()

    readonly property usageCardContent presented: CardPresenters.diskCard(stats, Texts.language)

    icon: "internaldrive"
    title: Texts.text.cardDisk
    accent: presented.accent
    actionTitle: Texts.text.clean
    hasAction: true
    isActionLoading: isCleaning
    onAction: clean()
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
        AnimatedBar {
            value: card.presented.ringValue
            max: 1
            accent: card.presented.accent
            barHeight: 5
            // Each sample shows at once: a glide per sample draws frames all the time.
            glidesToChanges: false
        }
    }
}
