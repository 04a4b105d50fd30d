import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/settings"

// The overview's real-time shields: seven switchable rows and the local ClamAV daemon's
// row with its status dot. A switch asks for the other position; it then follows the flag
// the controller publishes.
ColumnLayout {
    id: root
    property GuardShieldsListModel rows
    /// `GuardPresenters.clamAV`.
    property guardClamAV clamAV
    signal toggled(int shield)

    spacing: 8

    Text {
        text: Texts.text.guardShieldsTitle
        font.pointSize: LiquidGlassTypography.size(12)
        font.weight: Font.Bold
        color: SystemColors.primaryLabel
    }

    GuardCard {
        Layout.fillWidth: true
        ColumnLayout {
            spacing: 6
            Column {
                Layout.fillWidth: true
                spacing: 6
                visible: shieldRows.count > 0
                Repeater {
                    id: shieldRows
                    model: root.rows
                    // Positioners rather than nested layouts: a subtitle that wraps to a second
                    // line grows its row at once, so the divider stays below the row's text.
                    delegate: Column {
                        id: shieldRow
                        required property string title
                        required property string subtitle
                        required property string symbol
                        required property string flag
                        required property bool isActive
                        required property int shield
                        width: parent ? parent.width : 0
                        spacing: 6
                        Item {
                            width: shieldRow.width
                            height: Math.max(shieldTexts.height, shieldSwitch.height) + 4
                            SymbolIcon {
                                id: shieldIcon
                                anchors.verticalCenter: parent.verticalCenter
                                name: shieldRow.symbol
                                size: 13
                                color: shieldRow.isActive ? DashboardPalette.accent : SystemColors.secondaryLabel
                            }
                            Column {
                                id: shieldTexts
                                anchors.verticalCenter: parent.verticalCenter
                                x: shieldIcon.width + 10
                                width: shieldSwitch.x - 10 - x
                                spacing: 2
                                Text {
                                    width: parent.width
                                    text: shieldRow.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(11)
                                    font.weight: Font.Medium
                                    color: SystemColors.primaryLabel
                                    FullTextToolTip {}
                                }
                                Text {
                                    width: parent.width
                                    text: shieldRow.subtitle
                                    wrapMode: Text.Wrap
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                            SettingsSwitch {
                                id: shieldSwitch
                                objectName: "shieldSwitch_" + shieldRow.flag
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                checked: shieldRow.isActive
                                onToggled: root.toggled(shieldRow.shield) // qmllint disable unqualified
                            }
                        }
                        Divider {
                            width: shieldRow.width
                        }
                    }
                }
            }
            RowLayout {
                objectName: "clamAVRow"
                Layout.fillWidth: true
                Layout.topMargin: 2
                Layout.bottomMargin: 2
                spacing: 10
                SymbolIcon {
                    name: "server.rack"
                    size: 13
                    color: root.clamAV.isFound ? SystemColors.green : SystemColors.secondaryLabel
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: root.clamAV.title || ""
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        objectName: "clamAVSubtitle"
                        Layout.fillWidth: true
                        text: root.clamAV.subtitle || ""
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        color: SystemColors.secondaryLabel
                    }
                }
                Rectangle {
                    implicitWidth: 8
                    implicitHeight: 8
                    radius: 4
                    color: root.clamAV.isFound ? SystemColors.green
                                               : Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                                                         SystemColors.secondaryLabel.b, SystemColors.secondaryLabel.a * 0.4)
                }
            }
        }
    }
}
