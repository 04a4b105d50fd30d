import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One live alert over the Guard sub-tabs: the severity symbol, the title with its severity
// capsule, the message, the file's path, and the quarantine, Finder and dismiss buttons; the
// cross dismisses too. Red only for `high`, orange for every other severity.
Item {
    id: root
    /// One row of `GuardPresenters.bannerAlerts`.
    property guardBannerAlert row
    signal quarantine()
    signal reveal(string path)
    signal dismiss()

    implicitHeight: content.implicitHeight + 20

    SoftShadow {
        target: card
        cornerRadius: card.radius
        color: Qt.rgba(0, 0, 0, 0.4)
        blur: 6
        offsetY: 3
    }
    Rectangle {
        id: card
        anchors.fill: parent
        radius: 10
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: Colors.withAlpha(root.row.color || SystemColors.orange, root.row.borderOpacity || 0.5)
    }

    RowLayout {
        id: content
        x: 10
        y: 10
        width: root.width - 20
        spacing: 10

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 2
            name: root.row.symbol || "exclamationmark.triangle.fill"
            size: 14
            color: root.row.color || SystemColors.orange
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignTop
            spacing: 3

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Text {
                    objectName: "alertTitle"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.row.title || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Rectangle {
                    implicitWidth: severityText.implicitWidth + 8
                    implicitHeight: severityText.implicitHeight + 2
                    radius: height / 2
                    color: root.row.color || SystemColors.orange
                    Text {
                        id: severityText
                        anchors.centerIn: parent
                        text: root.row.severityLabel || ""
                        font.pointSize: LiquidGlassTypography.size(7.5)
                        font.weight: Font.Black
                        color: "white"
                    }
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "alertMessage"
                Layout.fillWidth: true
                text: root.row.message || ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(9.5)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "alertPath"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.row.path || ""
                textFormat: Text.PlainText
                maximumLineCount: 1
                elide: Text.ElideMiddle
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: DashboardPalette.accent
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                GuardCapsuleButton {
                    objectName: "alertQuarantine"
                    visible: root.row.showsQuarantine === true
                    symbol: "shippingbox.fill"
                    symbolSize: 8.5
                    text: Texts.text.guardTabQuarantine
                    textSize: 9
                    horizontalPadding: 8
                    verticalPadding: 3.5
                    onClicked: root.quarantine()
                }
                GuardCapsuleButton {
                    objectName: "alertReveal"
                    visible: (root.row.path || "").length > 0
                    symbol: "magnifyingglass"
                    symbolSize: 8
                    text: Texts.text.guardShowInFinder
                    textSize: 9
                    weight: Font.DemiBold
                    spacing: 3
                    textColor: SystemColors.secondaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.06)
                    horizontalPadding: 6
                    verticalPadding: 3.5
                    onClicked: root.reveal(root.row.path)
                }
                Item { Layout.fillWidth: true }
                GuardCapsuleButton {
                    objectName: "alertDismiss"
                    text: Texts.text.guardAlertDismiss
                    textSize: 9
                    weight: Font.Medium
                    textColor: SystemColors.secondaryLabel
                    fill: "transparent"
                    horizontalPadding: 6
                    verticalPadding: 3.5
                    onClicked: root.dismiss()
                }
            }
        }

        PlainButton {
            objectName: "alertCross"
            Layout.alignment: Qt.AlignTop
            onClicked: root.dismiss()
            Item {
                implicitWidth: cross.implicitWidth + 8
                implicitHeight: cross.implicitHeight + 8
                SymbolIcon {
                    id: cross
                    anchors.centerIn: parent
                    name: "xmark"
                    size: 9
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
