import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The panel listing the applications the dashboard state (`viewModel`) found unresponsive, with
// quit per row, force-quit all and ignore. It keeps no state of its own and takes no space
// while there is nothing to list. It slides in from the top with a fade and leaves shrinking
// to 95 % with a fade.
Item {
    id: root
    /// The dashboard state; may be null, then the panel stays hidden.
    property DashboardState viewModel
    readonly property DashboardState vm: viewModel
    readonly property list<dashboardProcess> displayProcesses: vm ? ActionsPresenter.displayProcesses(vm.processes.unresponsiveProcesses,
                                                                                   vm.processes.unresponsiveProcessIDs,
                                                                                   vm.processes.topProcesses)
                                               : []
    readonly property bool hasRows: displayProcesses.length > 0
    // The rows drawn: kept while the panel fades out, so it does not go blank first.
    property list<dashboardProcess> shownRows
    property real presence: 0

    Layout.fillWidth: true
    implicitWidth: panel.implicitWidth
    implicitHeight: panel.implicitHeight * Math.min(1, presence)
    visible: presence > 0
    clip: false

    onHasRowsChanged: update()
    onDisplayProcessesChanged: if (hasRows) shownRows = displayProcesses
    Component.onCompleted: update()

    function update() {
        if (hasRows) {
            shownRows = displayProcesses
            leaving.stop()
            entering.restart()
        } else if (presence > 0) {
            entering.stop()
            leaving.restart()
        }
    }

    ParallelAnimation {
        id: entering
        NumberAnimation { target: root; property: "presence"; to: 1; duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        NumberAnimation { target: panel; property: "slide"; from: -24; to: 0; duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        NumberAnimation { target: panel; property: "scale"; to: 1; duration: 0 }
    }
    ParallelAnimation {
        id: leaving
        NumberAnimation { target: root; property: "presence"; to: 0; duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        NumberAnimation { target: panel; property: "scale"; to: 0.95; duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
        onFinished: root.shownRows = []
    }

    SoftShadow {
        target: panel
        cornerRadius: 12
        blur: 10
        offsetY: 4
        color: Qt.rgba(0, 0, 0, 0.25 * root.presence)
    }

    Rectangle {
        id: panel
        objectName: "hungAppsPanel"
        property real slide: 0
        width: root.width
        y: slide
        implicitWidth: content.implicitWidth + 24
        implicitHeight: content.implicitHeight + 24
        height: implicitHeight
        opacity: Math.min(1, root.presence)
        radius: 12
        color: Qt.rgba(0.12, 0.13, 0.16, 0.95)
        border.width: 1
        border.color: Colors.withAlpha(SystemColors.orange, 0.35)

        ColumnLayout {
            id: content
            x: 12
            y: 12
            width: panel.width - 24
            spacing: 10

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 3
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    SymbolIcon {
                        name: "exclamationmark.triangle.fill"
                        size: 13
                        color: SystemColors.orange
                    }
                    Text {
                        text: Texts.text.hungAppsCleanHeader
                        font.pointSize: LiquidGlassTypography.size(13.5)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        implicitWidth: countText.implicitWidth + 12
                        implicitHeight: countText.implicitHeight + 4
                        radius: height / 2
                        color: Colors.withAlpha(SystemColors.orange, 0.2)
                        Text {
                            id: countText
                            objectName: "hungAppsCount"
                            anchors.centerIn: parent
                            text: String(root.shownRows.length)
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            font.weight: Font.Bold
                            color: SystemColors.orange
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.hungAppsCleanSubtitle
                    wrapMode: Text.Wrap
                    lineHeightMode: Text.FixedHeight
                    lineHeight: fontInfo.pixelSize * 1.2 + 2
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }

            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(1, 1, 1, 0.08) }

            // The rows come and go as applications stop and start answering: a positioner holds
            // them, since Qt 6.4's layouts read a row the Repeater has freed (a crash under X11).
            // Each row keeps 3 px above and below it, as its margins in a layout gave it.
            Column {
                Layout.fillWidth: true
                topPadding: 3
                bottomPadding: 3
                spacing: 12
                Repeater {
                    model: root.shownRows
                    delegate: HungAppRow {
                        required property dashboardProcess modelData
                        width: parent ? parent.width : 0
                        entry: modelData
                        onQuit: if (root.vm) root.vm.processes.quitUnresponsiveProcess(modelData.id)  // qmllint disable unqualified
                    }
                }
            }

            Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(1, 1, 1, 0.08) }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                PlainButton {
                    objectName: "hungAppsIgnore"
                    onClicked: if (root.vm) root.vm.processes.ignoreUnresponsiveProcesses()
                    Rectangle {
                        implicitWidth: ignoreText.implicitWidth + 28
                        implicitHeight: ignoreText.implicitHeight + 12
                        radius: 7
                        color: Qt.rgba(1, 1, 1, 0.08)
                        Text {
                            id: ignoreText
                            anchors.centerIn: parent
                            text: Texts.text.hungAppsIgnore
                            font.pointSize: LiquidGlassTypography.size(11.5)
                            font.weight: Font.Medium
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                PlainButton {
                    objectName: "hungAppsForceQuitAll"
                    onClicked: if (root.vm) root.vm.processes.quitAllUnresponsive()
                    Rectangle {
                        implicitWidth: forceText.implicitWidth + 28
                        implicitHeight: forceText.implicitHeight + 12
                        radius: 7
                        color: Colors.withAlpha(SystemColors.red, 0.85)
                        Text {
                            id: forceText
                            anchors.centerIn: parent
                            text: Texts.text.hungAppsForceQuitAll
                            font.pointSize: LiquidGlassTypography.size(11.5)
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
        }
    }
}
