import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The overview's pending live alerts: the header with "Odrzuć wszystkie", the first three
// alerts in their severity colours with quarantine and dismiss, and a button to the findings
// for the rest.
ColumnLayout {
    id: root
    /// `GuardPresenters.dashboardAlerts`.
    property guardDashboardAlerts alerts
    signal dismissAll()
    signal quarantine(string id)
    signal dismiss(string id)
    signal showMore()

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 5
        Rectangle {
            implicitWidth: 7
            implicitHeight: 7
            radius: 3.5
            color: SystemColors.red
        }
        Text {
            objectName: "dashboardAlertsHeader"
            Layout.fillWidth: true
            text: root.alerts.header || ""
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        GuardCapsuleButton {
            objectName: "dismissAllAlerts"
            text: Texts.text.guardAlertsDismissAll
            textSize: 9
            weight: Font.Medium
            textColor: SystemColors.secondaryLabel
            fill: "transparent"
            horizontalPadding: 0
            verticalPadding: 0
            onClicked: root.dismissAll()
        }
    }

    GuardCard {
        Layout.fillWidth: true
        border.color: Colors.withAlpha(SystemColors.red, 0.3)
        ColumnLayout {
            spacing: 5
            Column {
                Layout.fillWidth: true
                spacing: 5
                visible: alertRows.count > 0
                Repeater {
                    id: alertRows
                    model: root.alerts.shown
                    delegate: Rectangle {
                        id: alert
                        required property guardDashboardAlert modelData
                        objectName: "dashboardAlert_" + modelData.id
                        width: parent ? parent.width : 0
                        implicitHeight: alertRow.implicitHeight + 12
                        radius: 8
                        color: Colors.withAlpha(modelData.color, 0.07)
                        border.width: 0.5
                        border.color: Colors.withAlpha(modelData.color, 0.2)
                        RowLayout {
                            id: alertRow
                            x: 8
                            width: parent.width - 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 8
                            SymbolIcon {
                                Layout.preferredWidth: 16
                                name: "exclamationmark.triangle.fill"
                                size: 11
                                color: alert.modelData.color
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    Layout.fillWidth: true
                                    text: alert.modelData.title
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(10)
                                    font.weight: Font.DemiBold
                                    color: SystemColors.primaryLabel
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: alert.modelData.message
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pointSize: LiquidGlassTypography.size(8.5)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                            RoundIconButton {
                                objectName: "dashboardAlertQuarantine"
                                visible: alert.modelData.showsQuarantine
                                symbol: "lock.fill"
                                symbolColor: "white"
                                fill: Colors.withAlpha(SystemColors.red, 0.8)
                                help: Texts.text.guardAlertQuarantineHelp
                                onClicked: root.quarantine(alert.modelData.id) // qmllint disable unqualified
                            }
                            RoundIconButton {
                                objectName: "dashboardAlertDismiss"
                                symbol: "xmark"
                                symbolColor: SystemColors.secondaryLabel
                                fill: Qt.rgba(1, 1, 1, 0.05)
                                help: Texts.text.guardAlertDismissHelp
                                onClicked: root.dismiss(alert.modelData.id) // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
            PlainButton {
                objectName: "moreAlerts"
                Layout.fillWidth: true
                visible: (root.alerts.moreText || "").length > 0
                onClicked: root.showMore()
                Item {
                    implicitHeight: moreText.implicitHeight + 10
                    Text {
                        id: moreText
                        anchors.centerIn: parent
                        width: Math.min(implicitWidth, parent.width)
                        text: root.alerts.moreText || ""
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(9)
                        font.weight: Font.Medium
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }
    }

    component RoundIconButton: PlainButton {
        id: button
        property string symbol
        property color symbolColor
        property color fill
        property string help
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: help
        Rectangle {
            implicitWidth: icon.implicitWidth + 8
            implicitHeight: icon.implicitHeight + 8
            radius: width / 2
            color: button.fill
            SymbolIcon {
                id: icon
                anchors.centerIn: parent
                name: button.symbol
                size: 9
                color: button.symbolColor
            }
        }
    }
}
