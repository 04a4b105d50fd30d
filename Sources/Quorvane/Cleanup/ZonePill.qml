import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// A zone card's button in one of its four looks (`SpaceHogsPresenter::PillKind`): the reveal
// capsule with its folder symbol, accent and red pills with a fill and an inner border, and the
// text-only cancel.
CapsuleButton {
    id: root
    /// The look, as the zone's buttons carry it.
    property zonePillStyle pillStyle
    readonly property int kind: pillStyle.kind
    readonly property bool plain: kind === SpaceHogsPresenter.Plain
    readonly property bool textOnly: kind === SpaceHogsPresenter.Cancel
    readonly property bool bordered: kind === SpaceHogsPresenter.Accent || kind === SpaceHogsPresenter.Red
    readonly property color tint: kind === SpaceHogsPresenter.Red ? SystemColors.red
                                  : kind === SpaceHogsPresenter.Accent ? DashboardPalette.accent
                                  : textOnly ? SystemColors.secondaryLabel : SystemColors.primaryLabel

    textPoints: pillStyle.textPoints
    weight: plain || textOnly ? Font.Medium : Font.DemiBold
    horizontalPadding: textOnly ? 8 : 10
    verticalPadding: 4
    symbol: plain ? "folder" : ""
    ink: tint
    fill: plain ? Qt.rgba(1, 1, 1, pillStyle.fillOpacity)
          : textOnly ? "transparent" : Colors.withAlpha(tint, pillStyle.fillOpacity)
    stroke: bordered ? Colors.withAlpha(tint, pillStyle.borderOpacity) : "transparent"
}
