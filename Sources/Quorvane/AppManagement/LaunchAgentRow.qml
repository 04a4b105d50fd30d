import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// One launchd service: a badge and tag for its state (orphaned, running with its process id,
// or idle), its folder, and stop (while running), preview, reveal and remove.
Rectangle {
    id: root
    property string title
    /// "orphaned", "running" or "idle".
    property int agentState: StartupItems.Idle
    property string statusText
    property string folder
    property bool canStop
    signal stop()
    signal preview()
    signal reveal()
    signal remove()

    readonly property bool orphaned: root.agentState === StartupItems.Orphaned
    readonly property bool running: root.agentState === StartupItems.Running
    readonly property color runningGreen: Qt.rgba(0.36, 0.85, 0.55, 1)

    implicitHeight: content.implicitHeight + 12
    radius: 10
    color: Qt.rgba(1, 1, 1, orphaned ? 0.06 : 0.035)
    border.width: 0.5
    border.color: orphaned ? Colors.withAlpha(SystemColors.red, 0.30)
                           : running ? Colors.withAlpha(SystemColors.green, 0.25) : Qt.rgba(1, 1, 1, 0.08)

    RowLayout {
        id: content
        x: 10
        width: root.width - 20
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        IconBadge {
            size: 26
            systemImage: root.orphaned ? "exclamationmark.triangle.fill" : root.running ? "bolt.circle.fill" : "gearshape"
            tint: root.orphaned ? SystemColors.red : root.running ? root.runningGreen : SystemColors.gray
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            // The label keeps its room before the state tag, which is cut first (down to a few
            // words) and then shows its whole text as its tooltip.
            Item {
                id: titleLine
                Layout.fillWidth: true
                implicitHeight: Math.max(title.implicitHeight, stateTag.implicitHeight)
                readonly property labelPairWidths fit: DesignGeometry.labelPairFit(
                    width, Math.ceil(title.implicitWidth), stateTag.implicitWidth, 6, 90, 80)
                Text {
                    id: title
                    objectName: "agentTitle"
                    anchors.verticalCenter: parent.verticalCenter
                    width: titleLine.fit.leading
                    text: root.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.Medium
                    color: SystemColors.primaryLabel
                }
                Rectangle {
                    id: stateTag
                    objectName: "agentStateTag"
                    anchors.verticalCenter: parent.verticalCenter
                    x: title.width + 6
                    width: titleLine.fit.trailing
                    readonly property real padding: root.orphaned || root.running ? 12 : 10
                    // From the text's natural width, so that a narrower tag cuts its text instead.
                    implicitWidth: Math.ceil(tagText.implicitWidth + (root.running ? 5 + tag.spacing : 0)) + padding
                    implicitHeight: tag.implicitHeight + 3
                    radius: height / 2
                    color: root.orphaned ? Colors.withAlpha(SystemColors.red, 0.18)
                                         : root.running ? Colors.withAlpha(SystemColors.green, 0.16) : Qt.rgba(1, 1, 1, 0.06)
                    ToolTip.visible: tagHover.hovered && tagText.truncated
                    ToolTip.delay: 600
                    ToolTip.text: root.statusText
                    HoverHandler { id: tagHover }
                    Row {
                        id: tag
                        anchors.centerIn: parent
                        spacing: 3
                        Rectangle {
                            id: runningDot
                            visible: root.running
                            anchors.verticalCenter: parent.verticalCenter
                            width: 5
                            height: 5
                            radius: 2.5
                            color: SystemColors.green
                        }
                        Text {
                            id: tagText
                            objectName: "agentStateText"
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, Math.min(implicitWidth, stateTag.width - stateTag.padding
                                                        - (root.running ? runningDot.width + tag.spacing : 0)))
                            text: root.statusText
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(9.5)
                            font.weight: root.orphaned ? Font.DemiBold : root.running ? Font.Medium : Font.Normal
                            color: root.orphaned ? SystemColors.red : root.running ? root.runningGreen : SystemColors.secondaryLabel
                        }
                    }
                }
            }
            Text {
                Layout.fillWidth: true
                text: root.folder
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(9.5)
                color: SystemColors.secondaryLabel
            }
        }
        RowLayout {
            Layout.leftMargin: 6
            spacing: 4
            SymbolButton {
                objectName: "agentStop_" + root.title
                visible: root.canStop
                symbol: "stop.circle"
                symbolSize: 11
                tint: SystemColors.orange
                padding: 4
                tooltip: Texts.text.launchAgentStopAction
                onClicked: root.stop()
            }
            SymbolButton {
                symbol: "eye"
                symbolSize: 10.5
                padding: 4
                tooltip: Texts.text.fileActionQuickLook
                onClicked: root.preview()
            }
            SymbolButton {
                symbol: "folder"
                symbolSize: 10.5
                padding: 4
                tooltip: Texts.text.fileActionRevealInFinder
                onClicked: root.reveal()
            }
            SymbolButton {
                objectName: "agentRemove_" + root.title
                symbol: "trash"
                symbolSize: 10.5
                padding: 4
                tooltip: Texts.text.launchAgentDeleteConfirm
                onClicked: root.remove()
            }
        }
    }
}
