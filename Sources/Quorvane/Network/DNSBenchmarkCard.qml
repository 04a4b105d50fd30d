import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The resolver benchmark: the fastest resolver in the header, then every resolver in the
// report's ranked order.
NetworkCardFrame {
    id: root
    /// The screen model's `benchmarkRows`.
    property var rows: []
    /// Empty when no resolver answered.
    property string fastestText

    spacing: 5

    RowLayout {
        Layout.fillWidth: true
        Layout.bottomMargin: 2
        spacing: 6
        SymbolIcon {
            name: "speedometer"
            size: 11
            color: SystemColors.orange
        }
        Text {
            Layout.fillWidth: true
            text: "Benchmark publicznych resolverów DNS"
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "fastestResolver"
            visible: root.fastestText.length > 0
            textFormat: Text.PlainText
            text: root.fastestText
            font.pointSize: LiquidGlassTypography.size(9.5)
            font.weight: Font.Bold
            color: SystemColors.green
        }
    }

    Repeater {
        model: root.rows
        delegate: DNSBenchmarkRow {
            required property var modelData
            objectName: "resolverRow_" + modelData.id
            Layout.fillWidth: true
            row: modelData
        }
    }
}
