import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One permission of the welcome screen on a glass card: its badge, title and explanation,
// a hint while it is denied, and either "Granted" or the "Allow" button that asks for it.
// `permissionState` is a `WelcomeViewModel` permission: `Unknown`, `Granted` or `Denied`.
GlassCard {
    id: root
    property string icon
    property string title
    property string detail
    property int permissionState: WelcomeViewModel.Unknown
    signal requested()

    width: parent ? parent.width : implicitWidth
    cornerRadius: 12

    Item {
        implicitWidth: 300
        implicitHeight: Math.max(badge.height, texts.height, control.height) + 20

        IconBadge {
            id: badge
            x: 10
            y: 10
            systemImage: root.icon
            tint: DashboardPalette.accent
            size: 26
        }
        Column {
            id: texts
            x: badge.x + badge.width + 10
            y: 10
            width: control.x - 6 - x
            spacing: 2
            ScreenText {
                width: parent.width
                text: root.title
                points: 12.5
                font.weight: Font.Medium
            }
            ScreenText {
                width: parent.width
                text: root.detail
                points: 10.5
                color: SystemColors.secondaryLabel
            }
            ScreenText {
                objectName: root.objectName.length > 0 ? root.objectName + "Denied" : ""
                visible: root.permissionState === WelcomeViewModel.Denied
                width: parent.width
                text: Texts.text.welcomePermDenied
                points: 10
                color: SystemColors.orange
            }
        }
        Item {
            id: control
            x: parent.width - 10 - width
            y: 10
            width: root.permissionState === WelcomeViewModel.Granted ? granted.implicitWidth : allow.implicitWidth
            height: root.permissionState === WelcomeViewModel.Granted ? granted.implicitHeight : allow.implicitHeight

            Row {
                id: granted
                objectName: root.objectName.length > 0 ? root.objectName + "Granted" : ""
                visible: root.permissionState === WelcomeViewModel.Granted
                spacing: 3
                SymbolIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "checkmark.circle.fill"
                    size: 11
                    color: SystemColors.green
                }
                ScreenText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.text.welcomePermGranted
                    points: 11
                    font.weight: Font.DemiBold
                    wrapMode: Text.NoWrap
                    color: SystemColors.green
                }
            }
            PlainButton {
                id: allow
                objectName: root.objectName.length > 0 ? root.objectName + "Allow" : ""
                visible: root.permissionState !== WelcomeViewModel.Granted
                onClicked: root.requested()
                ScreenText {
                    text: Texts.text.welcomePermRequest
                    points: 11
                    font.weight: Font.DemiBold
                    wrapMode: Text.NoWrap
                    color: DashboardPalette.accent
                }
            }
        }
    }
}
