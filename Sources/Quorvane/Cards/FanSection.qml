import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The fan card of the dashboard: the "Fans" header with the thermal-state badge, then one line
// per fan (a fan symbol, its name and its speed) over a bar filled to the speed's share of the
// display ceiling. The badge, symbols and bars take the thermal level's colour. Without fans
// the card is absent. It fades in and rises 6 pt the first time it comes on screen, once.
Item {
    id: root
    /// The fan readings as the dashboard state publishes them.
    property list<dashboardFan> fans
    /// The speed that fills a bar completely.
    property real displayCeilingRPM: 6500
    /// The dashboard state's thermal level (case name: "nominal", ... "unknown").
    property string thermalLevel: "unknown"
    /// Whether the entrance has run; it is never set back.
    property bool appeared: false

    readonly property fanSectionContent presented: CardPresenters.fanSection(fans, thermalLevel, displayCeilingRPM, Texts.language)
    property color levelColor: presented.color
    property real rise: appeared ? 0 : 6

    visible: presented.isVisible
    implicitWidth: 300
    implicitHeight: visible ? card.implicitHeight : 0
    Layout.fillWidth: true
    opacity: appeared ? 1 : 0
    transform: Translate { y: root.rise }

    Behavior on opacity {
        NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
    }
    Behavior on rise {
        NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
    }
    Behavior on levelColor {
        ColorAnimation { duration: LiquidGlass.snappyDuration; easing: LiquidGlass.springSnappy }
    }
    onVisibleChanged: if (visible) appeared = true
    Component.onCompleted: if (visible) appeared = true

    GlassCard {
        id: card
        width: root.width
        cornerRadius: 13

        Column {
            id: column
            padding: 12
            spacing: 10

            RowLayout {
                width: column.width - 24
                spacing: 0
                SectionHeader {
                    objectName: "fansTitle"
                    title: root.presented.isVisible ? root.presented.title : ""
                }
                Item { Layout.fillWidth: true }
                Rectangle {
                    id: badge
                    objectName: "thermalBadge"
                    implicitWidth: badgeRow.implicitWidth + 16
                    implicitHeight: badgeRow.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(root.levelColor.r, root.levelColor.g, root.levelColor.b, 0.14)
                    border.width: 0.5
                    border.color: Qt.rgba(root.levelColor.r, root.levelColor.g, root.levelColor.b, 0.35)
                    Row {
                        id: badgeRow
                        anchors.centerIn: parent
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 6
                            height: 6
                            radius: 3
                            color: root.levelColor
                        }
                        Text {
                            objectName: "thermalBadgeText"
                            text: root.presented.badgeText
                            maximumLineCount: 1
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.DemiBold
                            color: root.levelColor
                        }
                    }
                }
            }

            Repeater {
                model: root.presented.rows
                delegate: Column {
                    id: fan
                    required property fanRowContent modelData
                    required property int index
                    objectName: "fanRow" + index
                    width: column.width - 24  // qmllint disable unqualified
                    spacing: 5

                    RowLayout {
                        width: fan.width
                        spacing: 8
                        IconBadge {
                            systemImage: "fan"
                            tint: root.levelColor  // qmllint disable unqualified
                            size: 22
                        }
                        Text {
                            objectName: "fanName"
                            Layout.fillWidth: true
                            Layout.minimumWidth: 0
                            text: fan.modelData.name
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(12)
                            font.weight: Font.Medium
                            color: SystemColors.primaryLabel
                        }
                        CountUpText {
                            objectName: "fanSpeed"
                            to: fan.modelData.rpm
                            format: function (n) { return CardPresenters.rpmText(n) }
                            font.pointSize: LiquidGlassTypography.size(12)
                            font.weight: Font.DemiBold
                        }
                    }
                    MetricBar {
                        objectName: "fanBar"
                        width: fan.width
                        fraction: fan.modelData.fraction
                        tint: root.levelColor  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
