import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The one-line strip under the window's header while the low-disk monitor has an alert: the
// monitor's message, one action (empty the Trash after a confirmation, or go to the cleanup
// tab) and a dismiss button that silences the alerts until the application starts again. It exists exactly while
// an alert is active.
Item {
    id: root
    /// Asked to show the cleanup tab; the alert stays.
    signal openCleanup()

    readonly property bool hasAlert: SmartDiskNotificationMonitor.hasActiveAlert
    /// The active alert's look; only drawn while there is one.
    readonly property smartDiskStyle style: ActionsPresenter.smartDiskStyle(SmartDiskNotificationMonitor.activeAlert)
    readonly property color accent: style.accent

    Layout.fillWidth: true
    visible: hasAlert
    implicitWidth: strip.implicitWidth + 24
    implicitHeight: visible ? strip.implicitHeight + 4 : 0

    // "Opróżnij" deletes the Trash for good: it asks first.
    ConfirmationDialog {
        id: confirmation
        objectName: "smartDiskConfirmation"
        onConfirmed: SmartDiskNotificationMonitor.emptyTrash()
    }

    Rectangle {
        id: strip
        objectName: "smartDiskBanner"
        x: 12
        width: root.width - 24
        implicitWidth: row.implicitWidth + 20
        implicitHeight: row.implicitHeight + 10
        height: implicitHeight
        radius: 7
        color: Colors.withAlpha(root.accent, 0.10)

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            anchors.topMargin: 5
            anchors.bottomMargin: 5
            spacing: 8

            SymbolIcon {
                objectName: "smartDiskSymbol"
                name: root.style.symbol || "exclamationmark.triangle.fill"
                size: 11
                color: root.accent
            }
            Text {
                objectName: "smartDiskMessage"
                Layout.fillWidth: true
                text: SmartDiskNotificationMonitor.alertMessage
                maximumLineCount: 1
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: Font.Medium
                color: SystemColors.primaryLabel
            }
            PlainButton {
                objectName: "smartDiskAction"
                onClicked: {
                    if (root.style.asksConfirmation)
                        confirmation.ask(root.style.confirmation)
                    else if (root.style.action === SmartDiskBanner.EmptyTrash)
                        SmartDiskNotificationMonitor.emptyTrash()
                    else
                        root.openCleanup()
                }
                Rectangle {
                    implicitWidth: actionText.implicitWidth + 16
                    implicitHeight: actionText.implicitHeight + 6
                    radius: 5
                    color: Colors.withAlpha(root.accent, 0.18)
                    Text {
                        id: actionText
                        objectName: "smartDiskActionTitle"
                        anchors.centerIn: parent
                        text: root.style.actionTitle || ""
                        font.pointSize: LiquidGlassTypography.size(10)
                        font.weight: Font.Bold
                        color: root.accent
                    }
                }
            }
            PlainButton {
                objectName: "smartDiskDismiss"
                onClicked: SmartDiskNotificationMonitor.dismissForSession()
                SymbolIcon {
                    name: "xmark"
                    size: 9
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
