import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard sub-tab selector: five pills sharing the width by how much each has to say, then
// the settings gear at its natural size. A pill shows its symbol, its title (shrinking to 0.8 of
// its size, then taking a second line, never cut) and, from 1 up, its badge. Choosing one
// selects its sub-tab.
RowLayout {
    id: root
    /// `GuardPresenters.pills`.
    property list<guardPill> pills
    /// `GuardPresenters.gear`.
    property guardPill gear
    /// A `GuardSubTabs` case.
    signal chosen(int tab)

    spacing: 5

    // The pills share the row by how much each has to say (their preferred and least widths),
    // which only the layout gives, so they stay in it. They are always the same five: kept as
    // rows that change in place, no pill is ever freed while the layout still measures it.
    Repeater {
        model: GuardPillRows { records: root.pills }
        delegate: PlainButton {
            id: pill
            required property guardPill record
            objectName: "guardPill_" + record.name
            // A long title gets more of the row than a short one; all share one height.
            readonly property real chrome: 8 + pillIcon.implicitWidth + pillRow.spacing
                                           + (badge.visible ? badge.implicitWidth + pillRow.spacing : 0) + 2
            readonly property real titleRoom: Math.max(0, width - chrome)
            // Two pixels spare: the layout rounds widths to whole pixels, the text's own width is not.
            readonly property real titleScale: Math.max(0.8, Math.min(1, (titleRoom - 2) / Math.max(1, titleMetrics.advanceWidth)))
            Layout.fillWidth: true
            Layout.preferredWidth: Math.ceil(titleMetrics.advanceWidth) + 2 + chrome
            // Never narrower than its longest word at the smallest size: a word is not cut.
            // (Four pixels spare: a font drawn smaller is not exactly proportionally narrower.)
            Layout.minimumWidth: Math.ceil(wordMetrics.advanceWidth * 0.8) + chrome + 4
            onClicked: root.chosen(record.tab) // qmllint disable unqualified

            Rectangle {
                implicitHeight: pillRow.implicitHeight + 9
                radius: height / 2
                color: pill.record.isSelected ? Colors.withAlpha(DashboardPalette.accent, 0.22) : Qt.rgba(1, 1, 1, 0.04)
                border.width: 1
                border.color: pill.record.isSelected ? Colors.withAlpha(DashboardPalette.accent, 0.65) : Qt.rgba(1, 1, 1, 0.08)

                RowLayout {
                    id: pillRow
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 8)
                    spacing: 3.5
                    SymbolIcon {
                        id: pillIcon
                        name: pill.record.symbol
                        size: 9.5
                        color: pill.record.isSelected ? DashboardPalette.accent : SystemColors.secondaryLabel
                    }
                    Text {
                        objectName: "pillTitle"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.min(pill.titleRoom, Math.ceil(scaledMetrics.advanceWidth) + 2)
                        text: pill.record.title
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        horizontalAlignment: lineCount > 1 ? Text.AlignHCenter : Text.AlignLeft
                        font.pointSize: LiquidGlassTypography.size(10) * pill.titleScale
                        font.weight: pill.record.isSelected ? Font.Bold : Font.Medium
                        color: pill.record.isSelected ? DashboardPalette.accent : SystemColors.secondaryLabel
                        FullTextToolTip {}
                        TextMetrics {
                            id: titleMetrics
                            text: pill.record.title
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: pill.record.isSelected ? Font.Bold : Font.Medium
                        }
                        TextMetrics {
                            id: scaledMetrics
                            text: pill.record.title
                            font.pointSize: LiquidGlassTypography.size(10) * pill.titleScale
                            font.weight: pill.record.isSelected ? Font.Bold : Font.Medium
                        }
                        TextMetrics {
                            id: wordMetrics
                            text: pill.record.title.split(" ").reduce((a, b) => b.length > a.length ? b : a, "")
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Bold
                        }
                    }
                    Rectangle {
                        id: badge
                        objectName: "pillBadge"
                        visible: pill.record.badgeText.length > 0
                        implicitWidth: badgeText.implicitWidth + 7
                        implicitHeight: badgeText.implicitHeight + 1
                        radius: height / 2
                        color: pill.record.badgeColor
                        Text {
                            id: badgeText
                            objectName: "pillBadgeText"
                            anchors.centerIn: parent
                            text: pill.record.badgeText
                            font.pointSize: LiquidGlassTypography.size(8)
                            font.weight: Font.Black
                            color: "white"
                        }
                    }
                }
            }
        }
    }

    PlainButton {
        id: gearButton
        objectName: "guardGear"
        readonly property bool selected: root.gear.isSelected === true
        onClicked: root.chosen(root.gear.tab)
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: root.gear.title || ""
        Rectangle {
            implicitWidth: gearIcon.implicitWidth + 10
            implicitHeight: gearIcon.implicitHeight + 10
            radius: width / 2
            color: gearButton.selected ? Colors.withAlpha(DashboardPalette.accent, 0.22) : Qt.rgba(1, 1, 1, 0.04)
            border.width: 1
            border.color: gearButton.selected ? Colors.withAlpha(DashboardPalette.accent, 0.65) : Qt.rgba(1, 1, 1, 0.08)
            SymbolIcon {
                id: gearIcon
                anchors.centerIn: parent
                name: root.gear.symbol || "gearshape.fill"
                size: 11
                color: gearButton.selected ? DashboardPalette.accent : SystemColors.secondaryLabel
            }
        }
    }
}
