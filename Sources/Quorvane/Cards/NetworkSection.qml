import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The network tile: current download and upload rates, the active interface's name and two
// overlaid sparklines of the rates it was handed since it came on screen (its own 24-sample
// histories). It fades in and rises 6 pt when it appears.
Item {
    id: root
    /// `NetworkThroughput` as the dashboard state publishes it; not `available` until two samples exist.
    property dashboardNetwork network
    /// True while the dashboard holds its figures beside an open page: the tile keeps what it shows.
    property bool held: false

    implicitWidth: tile.implicitWidth
    implicitHeight: tile.implicitHeight
    Layout.fillWidth: true

    NetworkSectionState {
        id: state
        objectName: "networkState"
        network: root.network
        held: root.held
    }

    GlassHover {
        id: hover
        anchors.fill: parent
        cornerRadius: 11
        property bool appeared: false
        property real rise: appeared ? 0 : 6
        opacity: appeared ? 1 : 0
        transform: Translate { y: hover.rise }

        Behavior on opacity {
            NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        }
        Behavior on rise {
            NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        }

        MetricTile {
            id: tile
            icon: "wifi"
            title: Texts.text.networkTitle
            tint: "white"
            trailingValue: state.interfaceName
            trailingValueColor: SystemColors.secondaryLabel

            Item {
                width: parent.width
                implicitHeight: state.hasRates ? rates.implicitHeight : calculating.implicitHeight

                Text {
                    id: calculating
                    objectName: "calculating"
                    visible: !state.hasRates
                    text: Texts.text.calculating
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    color: SystemColors.secondaryLabel
                }
                ColumnLayout {
                    id: rates
                    visible: state.hasRates
                    width: parent.width
                    spacing: 5
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 10
                        RowLayout {
                            spacing: 4
                            SymbolIcon { name: "arrow.down"; size: 9; color: DashboardPalette.accent }
                            Text {
                                objectName: "downloadRate"
                                text: state.downloadText
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.Medium
                                color: SystemColors.primaryLabel
                            }
                        }
                        RowLayout {
                            spacing: 4
                            SymbolIcon { name: "arrow.up"; size: 9; color: SystemColors.cyan }
                            Text {
                                objectName: "uploadRate"
                                text: state.uploadText
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.Medium
                                color: SystemColors.primaryLabel
                            }
                        }
                        Item { Layout.fillWidth: true }
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.preferredHeight: 14
                        Sparkline {
                            objectName: "uploadLine"
                            anchors.fill: parent
                            values: state.uploadLine
                            tint: Qt.rgba(SystemColors.cyan.r, SystemColors.cyan.g, SystemColors.cyan.b, 0.85)
                        }
                        Sparkline {
                            objectName: "downloadLine"
                            anchors.fill: parent
                            values: state.downloadLine
                            tint: DashboardPalette.accent
                        }
                    }
                }
            }
        }
    }

    // After the tile's layouts have completed, so the header places the name it gains.
    Component.onCompleted: Qt.callLater(function () {  // qmllint disable type
        state.appear()
        hover.appeared = true
    })
}
