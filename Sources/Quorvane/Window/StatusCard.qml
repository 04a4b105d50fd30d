import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The status card: whether the helper is installed (full automation) or not (basic mode), the
// last action's message, the uptime with a restart suggestion after ten days, and "Check now",
// which samples every figure again.
WideStatusCard {
    id: root
    property bool helperInstalled: false
    /// Empty while there is no message.
    property string lastActionMessage
    property bool lastActionWasError: false
    /// NaN while there is no reading.
    property real uptimeSeconds: NaN
    signal checkNow()

    readonly property statusCardHeader header: DashboardPresenters.statusHeader(helperInstalled, Texts.language)
    readonly property statusCardUptime uptime: DashboardPresenters.uptime(uptimeSeconds, Texts.language)
    readonly property bool hasMessage: lastActionMessage !== ""

    ColumnLayout {
        width: parent.width
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 7
            SymbolIcon {
                objectName: "shield"
                name: root.header.symbol
                size: 13
                color: root.header.color
            }
            Text {
                text: Texts.text.protectedBy
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            RowLayout {
                objectName: "protectedBadge"
                visible: root.header.showsBadge
                spacing: 3
                SymbolIcon { name: "checkmark"; size: 9; color: SystemColors.secondaryLabel }
                Text {
                    text: Texts.text.secured
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
        }

        Text {
            objectName: "modeLine"
            text: root.header.modeText
            font.pointSize: LiquidGlassTypography.size(11.5)
            font.weight: Font.Medium
            color: root.header.color
        }

        Text {
            objectName: "messageLine"
            visible: root.hasMessage
            Layout.fillWidth: true
            text: root.hasMessage ? root.lastActionMessage : ""
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: DashboardPresenters.messageColor(root.lastActionWasError)
        }

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "uptime"
                visible: root.uptime.text !== ""
                text: root.uptime.text
                font.pointSize: LiquidGlassTypography.size(10)
                color: root.uptime.color
            }
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "checkNowButton"
                onClicked: root.checkNow()
                Text {
                    text: Texts.text.checkNow
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: DashboardPalette.accent
                }
            }
        }
    }
}
