import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The local snapshots of the start-up volume and the prune button. Pruning deletes local
// backups for good, so the first press only asks: "Cancel" beside a red "Prune APFS
// Snapshots", which thins them.
GlassCard {
    id: root
    property int count: 0
    property bool isThinning: false
    property bool confirming: false
    signal thinRequested()
    signal thinCancelled()
    signal thinConfirmed()

    cornerRadius: 12
    implicitHeight: content.implicitHeight + 20

    // The text above, the buttons below at the trailing edge: long translations of the
    // prune button leave the title its whole line.
    Column {
        id: content
        anchors.margins: 10
        spacing: 8

        RowLayout {
            width: content.width
            spacing: 12

            IconBadge {
                systemImage: "clock.arrow.circlepath"
                size: 26
                tint: DashboardPalette.accent
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    width: parent.width
                    spacing: 6
                    Text {
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: Texts.text.spaceHogsZoneSnapshots
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                    Rectangle {
                        implicitWidth: countText.implicitWidth + 12
                        implicitHeight: countText.implicitHeight + 2
                        radius: height / 2
                        color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.2)
                        Text {
                            id: countText
                            objectName: "snapshotCount"
                            anchors.centerIn: parent
                            text: root.count
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Bold
                            color: DashboardPalette.accent
                        }
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    width: parent.width
                    text: Texts.text.spaceHogsZoneSnapshotsDesc
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.secondaryLabel
                }
            }
        }
        RowLayout {
            width: content.width
            spacing: 12
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "cancelThinButton"
                visible: root.confirming
                onClicked: root.thinCancelled()
                Text {
                    text: Texts.text.cancel
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "thinButton"
                enabled: !root.isThinning
                onClicked: root.confirming ? root.thinConfirmed() : root.thinRequested()
                Rectangle {
                    implicitWidth: (root.isThinning ? 16 : thinLabel.implicitWidth) + 20
                    implicitHeight: Math.max(thinLabel.implicitHeight, 16) + 10
                    radius: height / 2
                    color: root.confirming ? SystemColors.red : Qt.rgba(1, 1, 1, 0.96)
                    SmallSpinner {
                        anchors.centerIn: parent
                        visible: root.isThinning
                        color: Qt.rgba(0, 0, 0, 0.85)
                    }
                    Text {
                        id: thinLabel
                        anchors.centerIn: parent
                        visible: !root.isThinning
                        text: Texts.text.spaceHogsActionThinSnapshots
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.DemiBold
                        color: root.confirming ? "white" : Qt.rgba(0, 0, 0, 0.85)
                    }
                }
            }
        }
    }
}
