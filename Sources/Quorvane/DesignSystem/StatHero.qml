import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "Colors.js" as Colors

// A compact figure tile: a small caption, a large number whose unit is split off and set
// smaller, and an optional thin progress line, which glides to each new progress unless
// `glidesToChanges` is off. The symbol is absent while empty, the progress line while NaN.
Rectangle {
    id: root
    property string value
    property string label
    property string icon
    /// The progress line's fraction; no line while NaN.
    property real progress: NaN
    property string subtitle
    property color accent: DashboardPalette.accent
    /// False for periodic samples: a glide after every sample would keep the window drawing
    /// frames while nobody acts.
    property bool glidesToChanges: true

    readonly property heroValue parsedValue: DesignGeometry.parseHeroValue(value)
    readonly property bool hasIcon: icon !== ""
    readonly property bool hasProgress: !isNaN(progress)
    readonly property bool hasSubtitle: subtitle !== ""

    implicitWidth: column.implicitWidth + 18
    implicitHeight: column.implicitHeight + 14
    radius: 10
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: DashboardPalette.cardStroke

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.leftMargin: 9
        anchors.rightMargin: 9
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 5

        RowLayout {
            Layout.fillWidth: true
            spacing: 4.5
            SymbolIcon {
                visible: root.hasIcon
                name: root.hasIcon ? root.icon : ""
                size: 9.5
                color: root.accent
            }
            Text {
                text: root.label
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(8.5)
                font.weight: Font.Bold
                font.letterSpacing: 0.5
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillWidth: true }
            Text {
                visible: root.hasSubtitle
                text: root.subtitle
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8.5)
                font.weight: Font.DemiBold
                color: Colors.withAlpha(root.accent, 0.85)
            }
        }

        Row {
            spacing: 2.5
            Text {
                id: number
                objectName: "number"
                text: root.parsedValue.number
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(16.5)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "unit"
                visible: text.length > 0
                anchors.baseline: number.baseline
                text: root.parsedValue.unit
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
        }

        Item {
            objectName: "progressRow"
            visible: root.hasProgress
            Layout.fillWidth: true
            implicitHeight: 2.5
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.06)
            }
            Rectangle {
                objectName: "progressFill"
                height: parent.height
                radius: height / 2
                color: root.accent
                width: DesignGeometry.statHeroFillWidth(parent.width, root.hasProgress ? root.progress : 0)
                Behavior on width {
                    enabled: root.glidesToChanges
                    NumberAnimation { duration: LiquidGlass.smoothDuration; easing: LiquidGlass.springSmooth }
                }
            }
        }
    }
}
