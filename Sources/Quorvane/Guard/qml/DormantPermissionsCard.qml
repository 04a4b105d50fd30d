import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The grants of applications not opened for 30 days or more, each with its revoke button (left
// out for a client the reset tool could not name alone).
Rectangle {
    id: root
    property string title
    /// The presenter's dormant rows.
    property list<privacyHubDormantRow> rows
    signal revoke(string id)

    readonly property color orange: SystemColors.orange
    objectName: "dormantCard"
    Layout.fillWidth: true
    implicitHeight: column.implicitHeight + 20
    radius: 11
    color: DashboardPalette.cardFill
    border.width: 1
    border.color: Qt.rgba(orange.r, orange.g, orange.b, 0.3)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 10
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                name: "moon.zzz.fill"
                size: 13
                color: root.orange
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 1
                Text {
                    objectName: "dormantTitle"
                    Layout.fillWidth: true
                    text: root.title
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: root.orange
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.guardDormantExplanation
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(9)
                    color: SystemColors.secondaryLabel
                }
            }
        }
        Column {
            Layout.fillWidth: true
            spacing: column.spacing
            visible: dormantRows.count > 0
            Repeater {
                id: dormantRows
                model: PrivacyHubDormantRows { records: root.rows }
                delegate: Rectangle {
                    id: dormant
                    required property privacyHubDormantRow record
                    objectName: "dormantRow"
                    width: parent ? parent.width : 0
                    implicitHeight: dormantRow.implicitHeight + 12
                    radius: 8
                    color: Qt.rgba(SystemColors.orange.r, SystemColors.orange.g, SystemColors.orange.b, 0.06)
                    RowLayout {
                        id: dormantRow
                        anchors.fill: parent
                        anchors.margins: 6
                        spacing: 8
                        Item {
                            implicitWidth: 14
                            implicitHeight: 14
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: dormant.record.icon
                                size: 10
                                color: SystemColors.orange
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 4
                                Text {
                                    objectName: "dormantAppName"
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: Math.ceil(implicitWidth)
                                    text: dormant.record.appName
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    font.weight: Font.Bold
                                    color: SystemColors.primaryLabel
                                }
                                Text {
                                    objectName: "dormantDays"
                                    text: dormant.record.daysText
                                    font.pointSize: LiquidGlassTypography.size(8.5)
                                    color: Qt.rgba(SystemColors.orange.r, SystemColors.orange.g, SystemColors.orange.b, 0.8)
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Text {
                                Layout.fillWidth: true
                                text: dormant.record.serviceLabel
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(8.5)
                                color: SystemColors.secondaryLabel
                            }
                        }
                        GuardCapsuleButton {
                            objectName: "revokeButton"
                            visible: dormant.record.canRevoke
                            text: Texts.text.guardRevoke
                            textSize: 8
                            textColor: "white"
                            fill: SystemColors.orange
                            horizontalPadding: 6
                            verticalPadding: 2
                            onClicked: root.revoke(dormant.record.id) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
