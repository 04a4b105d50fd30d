import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// Three capsule buttons, one per mode, and below them the selected mode's description
// with its symbol. The buttons stay active while a batch runs: a change applies to the next.
ColumnLayout {
    id: root
    property list<shredModeEntry> modes
    /// The selected mode, a `ShredModes.ShredMode`; -1 for none.
    property int selected: -1
    /// A `ShredModes.ShredMode`.
    signal chosen(int mode)

    /// The selected mode's place in `modes`, -1 when none is.
    readonly property int selectedIndex: {
        for (let i = 0; i < modes.length; ++i) {
            if (modes[i].mode === selected)
                return i
        }
        return -1
    }

    Layout.fillWidth: true
    spacing: 8

    // Each chip takes its title's width and an equal share of what is left; when the titles
    // do not fit side by side, the widths follow the titles' lengths and the titles wrap to a
    // second line. Only a word too long for its chip is cut, showing its whole text as tooltip.
    Item {
        id: chips
        readonly property real spacing: 6
        readonly property real padding: 8
        /// Each chip's title at the selected weight (the wider one) with its padding.
        readonly property list<real> naturalWidths: {
            const widths = []
            for (let i = 0; i < chipRepeater.count; ++i) {
                const chip = chipRepeater.itemAt(i)
                widths.push(chip ? chip.naturalWidth : 0)
            }
            return widths
        }
        readonly property real naturalTotal: {
            let sum = 0
            for (let i = 0; i < naturalWidths.length; ++i)
                sum += naturalWidths[i]
            return sum
        }
        readonly property real available: Math.max(0, width - spacing * Math.max(0, root.modes.length - 1))

        function chipWidth(index) {
            const natural = naturalWidths[index] || 0
            if (naturalTotal <= 0)
                return 0
            if (naturalTotal <= available)
                return natural + (available - naturalTotal) / root.modes.length
            return Math.floor(available * natural / naturalTotal)
        }

        Layout.fillWidth: true
        implicitHeight: chipRow.implicitHeight

        Row {
            id: chipRow
            spacing: chips.spacing
            Repeater {
                id: chipRepeater
                model: root.modes
                delegate: Rectangle {
                    id: capsule
                    required property shredModeEntry modelData
                    required property int index
                    readonly property bool isSelected: capsule.modelData.mode === root.selected  // qmllint disable unqualified
                    readonly property real naturalWidth: Math.ceil(titleMetrics.advanceWidth) + 2 * chips.padding  // qmllint disable unqualified
                    readonly property real titleHeight: modeTitle.implicitHeight
                    objectName: "shredderMode_" + modelData.name
                    width: chips.chipWidth(index)  // qmllint disable unqualified
                    height: chips.rowTitleHeight + 12  // qmllint disable unqualified
                    radius: Math.min(height / 2, 14)
                    color: isSelected ? Colors.withAlpha(DashboardPalette.accent, 0.2) : Qt.rgba(1, 1, 1, 0.05)
                    border.width: 1
                    border.color: isSelected ? DashboardPalette.accent : "transparent"
                    Behavior on color { ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy } }

                    TextMetrics {
                        id: titleMetrics
                        text: capsule.modelData.title
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        font.weight: Font.DemiBold
                    }
                    Text {
                        id: modeTitle
                        objectName: "shredderModeTitle"
                        anchors.left: parent.left
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        anchors.leftMargin: chips.padding  // qmllint disable unqualified
                        anchors.rightMargin: chips.padding  // qmllint disable unqualified
                        text: capsule.modelData.title
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        font.weight: capsule.isSelected ? Font.DemiBold : Font.Normal
                        color: capsule.isSelected ? DashboardPalette.accent : SystemColors.secondaryLabel
                        FullTextToolTip {}
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.chosen(capsule.modelData.mode)  // qmllint disable unqualified
                    }
                }
            }
        }

        // Every chip as tall as the tallest title, so a wrapped one keeps the row even.
        readonly property real rowTitleHeight: {
            let tallest = 0
            for (let i = 0; i < chipRepeater.count; ++i) {
                const chip = chipRepeater.itemAt(i)
                if (chip)
                    tallest = Math.max(tallest, chip.titleHeight)
            }
            return tallest
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: descriptionRow.implicitHeight + 14
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.04)
        visible: root.selectedIndex >= 0

        RowLayout {
            id: descriptionRow
            anchors.fill: parent
            anchors.margins: 7
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            spacing: 8
            SymbolIcon {
                objectName: "shredderModeSymbol"
                name: root.selectedIndex >= 0 ? root.modes[root.selectedIndex].symbol : ""
                size: 14
                color: DashboardPalette.accent
            }
            Text {
                objectName: "shredderModeDescription"
                Layout.fillWidth: true
                text: root.selectedIndex >= 0 ? root.modes[root.selectedIndex].description : ""
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
        }
    }
}
