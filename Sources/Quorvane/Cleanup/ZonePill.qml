import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A zone card's button in one of its four looks (`SpaceHogsPresenter::PillStyle`): "plain" (the
// reveal capsule with its folder symbol), "accent" and "red" pills with a fill and an inner
// border, "cancel" (text only).
CapsuleButton {
    id: root
    /// The look, as the zone's buttons carry it.
    property zonePillStyle pillStyle
    readonly property string kind: pillStyle.kind
    readonly property color tint: kind === "red" ? SystemColors.red
                                  : kind === "accent" ? DashboardPalette.accent
                                  : kind === "cancel" ? SystemColors.secondaryLabel : SystemColors.primaryLabel

    textPoints: pillStyle.textPoints
    weight: kind === "plain" || kind === "cancel" ? Font.Medium : Font.DemiBold
    horizontalPadding: kind === "cancel" ? 8 : 10
    verticalPadding: 4
    symbol: kind === "plain" ? "folder" : ""
    ink: tint
    fill: kind === "plain" ? Qt.rgba(1, 1, 1, pillStyle.fillOpacity)
          : kind === "cancel" ? "transparent" : Colors.withAlpha(tint, pillStyle.fillOpacity)
    stroke: kind === "accent" || kind === "red" ? Colors.withAlpha(tint, pillStyle.borderOpacity) : "transparent"
}
