import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// One item of an application's data: its tick, its path (home shown as "~", cut at the
// head), its size, and Reveal and Quick Look buttons. The item itself is never opened.
RowLayout {
    id: root
    /// The path with home as "~".
    property string shownPath
    property string sizeText
    property bool ticked
    property string tickedSymbol: "checkmark.circle.fill"
    property string untickedSymbol: "circle"
    property real textSize: 10.5
    property real sizeTextSize: 10

    signal toggled()
    signal revealRequested()
    signal previewRequested()

    spacing: 6

    PlainButton {
        Layout.fillWidth: true
        onClicked: root.toggled()
        RowLayout {
            spacing: 4
            SymbolIcon {
                name: root.ticked ? root.tickedSymbol : root.untickedSymbol
                size: root.textSize + 0.5
                color: root.ticked ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
            Text {
                Layout.fillWidth: true
                // A path on this disk, as long as its owner made it.
                readonly property bool elidable: true
                text: root.shownPath
                textFormat: Text.PlainText
                elide: Text.ElideLeft
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(root.textSize)
                color: root.ticked ? SystemColors.primaryLabel : SystemColors.secondaryLabel
            }
        }
    }
    Text {
        Layout.leftMargin: 4
        text: root.sizeText
        font.pointSize: LiquidGlassTypography.size(root.sizeTextSize)
        font.weight: Font.Medium
        color: SystemColors.secondaryLabel
    }
    SymbolButton {
        symbol: "folder"
        symbolSize: root.textSize - 0.5
        padding: 2
        tooltip: Texts.text.fileActionRevealInFinder
        onClicked: root.revealRequested()
    }
    SymbolButton {
        symbol: "eye"
        symbolSize: root.textSize - 0.5
        padding: 2
        tooltip: Texts.text.fileActionQuickLook
        onClicked: root.previewRequested()
    }
}
