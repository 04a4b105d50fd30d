import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The chip of the apps sub-tabs, the tools categories and the cleanup hub's groups and tabs: a
// symbol and a label (with an optional count in round brackets) on a capsule, accent-tinted while
// selected. The row's chips share its width equally; a long label shrinks (down to
// `minimumScale`) rather than wrapping.
Item {
    id: root
    property string title
    property string symbol
    property bool selected: false
    property real symbolSize: 9.5
    property real textSize: 10
    property real spacing: 4
    property real verticalPadding: 4.5
    property real minimumScale: 0.85
    /// Shown after the label as "(count)" at `countSize`; nothing while empty.
    property string count: ""
    property real countSize: 8.5
    property real selectedBorderOpacity: 0.65
    property real idleBorderOpacity: 0.08
    signal clicked()

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    implicitWidth: icon.width + spacing + label.implicitWidth + countWidth + 12
    implicitHeight: Math.max(icon.height, label.implicitHeight) + 2 * verticalPadding

    // A change of selection springs (snappy) to the new colours.
    property color tint: selected ? DashboardPalette.accent : SystemColors.secondaryLabel
    readonly property real countWidth: count.length > 0 ? countText.implicitWidth + spacing : 0
    Behavior on tint {
        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.selected ? Colors.withAlpha(DashboardPalette.accent, 0.22) : Qt.rgba(1, 1, 1, 0.04)
        border.width: 1
        border.color: root.selected ? Colors.withAlpha(DashboardPalette.accent, root.selectedBorderOpacity)
                                    : Qt.rgba(1, 1, 1, root.idleBorderOpacity)
        Behavior on color {
            ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
        Behavior on border.color {
            ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
        }
    }
    Row {
        id: content
        anchors.centerIn: parent
        spacing: root.spacing
        width: Math.min(icon.width + root.spacing + label.implicitWidth + root.countWidth, root.width - 8)
        SymbolIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: root.symbol
            size: root.symbolSize
            color: root.tint
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, content.width - icon.width - root.spacing - root.countWidth)
            height: implicitHeight
            text: root.title
            maximumLineCount: 1
            fontSizeMode: Text.HorizontalFit
            font.pointSize: LiquidGlassTypography.size(root.textSize)
            minimumPointSize: LiquidGlassTypography.size(root.textSize * root.minimumScale)
            font.weight: root.selected ? Font.Bold : Font.Medium
            color: root.tint
        }
        Text {
            id: countText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.count.length > 0
            text: "(" + root.count + ")"
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(root.countSize)
            color: root.selected ? DashboardPalette.accent : Colors.withAlpha(SystemColors.secondaryLabel, 0.7)
        }
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.clicked()
    }
}
