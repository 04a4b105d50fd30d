import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The modules overview: every section of the hub as a tile, grouped by the hub's groups in two
// columns; the shown section's tile has an accent outline. A tile opens its section. It reads
// nothing of the controller, so tiles carry no status.
ColumnLayout {
    id: root
    /// The hub's navigation state (`GuardPrivacyNetworkState`).
    property GuardPrivacyNetworkState hub

    spacing: 10

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        Text {
            Layout.fillWidth: true
            text: Texts.text.guardModulesTitle
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            objectName: "overviewModuleCount"
            text: Texts.text.guardModulesCount
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: groupBlocks.count > 0
        Repeater {
            id: groupBlocks
            model: GuardRecordRows { records: root.hub ? root.hub.overviewGroups : [] }
            delegate: ColumnLayout {
                id: block
                required property privacyHubGroup record
                width: parent ? parent.width : 0
                spacing: 6

                RowLayout {
                    Layout.leftMargin: 4
                    Layout.rightMargin: 4
                    spacing: 6
                    SymbolIcon {
                        name: block.record.icon
                        size: 11
                        color: DashboardPalette.accent
                    }
                    Text {
                        objectName: "overviewGroupTitle_" + block.record.name
                        text: block.record.title
                        textFormat: Text.PlainText
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                }

                // Two equal columns, each row's tiles centred on each other, as a two-column
                // layout would place them.
                Grid {
                    id: tiles
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: 8
                    rowSpacing: 8
                    verticalItemAlignment: Grid.AlignVCenter
                    Repeater {
                        model: GuardRecordRows { records: block.record.sections }
                        delegate: PlainButton {
                            id: tile
                            required property privacyHubSection record
                            required property int index
                            objectName: "overviewTile_" + tile.record.name
                            width: Math.max(10, DesignGeometry.equalRowShare(tiles.width, tiles.columnSpacing, // qmllint disable unqualified
                                                                             tiles.columns, index % tiles.columns)) // qmllint disable unqualified
                            // A tile shorter than its neighbour is centred on it half a pixel
                            // off; drawn on the whole pixel, as the layout placed it.
                            transform: Translate { y: Math.round(tile.y) - tile.y }
                            onClicked: root.hub.selectSection(tile.record.section) // qmllint disable unqualified

                            Rectangle {
                                objectName: "tileFrame"
                                implicitHeight: tileRow.implicitHeight + 16
                                radius: 9
                                color: DashboardPalette.cardFill
                                border.width: 1
                                border.color: tile.record.selected
                                              ? Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                                        DashboardPalette.accent.b, 0.5)
                                              : DashboardPalette.cardStroke
                                Behavior on border.color {
                                    ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
                                }
                                RowLayout {
                                    id: tileRow
                                    anchors.fill: parent
                                    anchors.margins: 8
                                    spacing: 8
                                    Rectangle {
                                        implicitWidth: 24
                                        implicitHeight: 24
                                        radius: 12
                                        color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g,
                                                       DashboardPalette.accent.b, 0.12)
                                        SymbolIcon {
                                            anchors.centerIn: parent
                                            name: tile.record.icon
                                            size: 11
                                            color: DashboardPalette.accent
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 1
                                        Text {
                                            objectName: "tileTitle"
                                            Layout.fillWidth: true
                                            text: tile.record.title
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font.pointSize: LiquidGlassTypography.size(10.5)
                                            font.weight: Font.DemiBold
                                            color: SystemColors.primaryLabel
                                            FullTextToolTip {}
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: tile.record.subtitle
                                            textFormat: Text.PlainText
                                            // Half the hub's width is too little for most subtitles on one line.
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            maximumLineCount: 2
                                            font.pointSize: LiquidGlassTypography.size(8.5)
                                            color: SystemColors.secondaryLabel
                                            FullTextToolTip {}
                                        }
                                    }
                                    SymbolIcon {
                                        name: "chevron.right"
                                        size: 9
                                        color: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                                                       SystemColors.secondaryLabel.b, 0.6)
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
