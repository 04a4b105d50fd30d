import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// The resolver benchmark: the fastest resolver in the header, then every resolver in the
// report's ranked order.
NetworkCardFrame {
    id: root
    /// The screen model's `benchmarkRows`: the five resolvers.
    property list<dnsBenchmarkRowContent> rows
    /// What an unused row holds.
    property dnsBenchmarkRowContent noRow
    /// Empty when no resolver answered.
    property string fastestText

    spacing: 5

    // The fastest resolver beside the title when both fit, else under it on the right.
    Item {
        id: header
        readonly property bool fastestShown: root.fastestText.length > 0
        // Measured against the card, never against this item's own width, which follows it.
        readonly property bool fastestBeside: titleRow.implicitWidth + 6 + fastest.implicitWidth <= root.width - 20
        Layout.fillWidth: true
        Layout.bottomMargin: 2
        implicitHeight: !fastestShown ? titleRow.implicitHeight
                        : fastestBeside ? Math.max(titleRow.implicitHeight, fastest.implicitHeight)
                        : titleRow.implicitHeight + 2 + fastest.implicitHeight

        RowLayout {
            id: titleRow
            width: header.fastestShown && header.fastestBeside ? header.width - fastest.implicitWidth - 6
                                                               : header.width
            spacing: 6
            SymbolIcon {
                name: "speedometer"
                size: 11
                color: SystemColors.orange
            }
            Text {
                Layout.fillWidth: true
                text: Texts.text.networkDoctorDNSBenchmarkTitle
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
        }
        Text {
            id: fastest
            objectName: "fastestResolver"
            anchors.right: parent.right
            y: header.fastestBeside ? (titleRow.implicitHeight - implicitHeight) / 2 : titleRow.implicitHeight + 2
            visible: header.fastestShown
            textFormat: Text.PlainText
            text: root.fastestText
            font.pointSize: LiquidGlassTypography.size(9.5)
            font.weight: Font.Bold
            color: SystemColors.green
        }
    }

    // One row per place in the ranking, kept across reports; each takes the entry ranked there.
    Repeater {
        model: 5
        delegate: DNSBenchmarkRow {
            required property int index
            visible: index < root.rows.length  // qmllint disable unqualified
            objectName: visible ? "resolverRow_" + row.id : ""
            Layout.fillWidth: true
            row: index < root.rows.length ? root.rows[index] : root.noRow  // qmllint disable unqualified
        }
    }
}
