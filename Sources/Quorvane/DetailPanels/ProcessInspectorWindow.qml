import QtQuick
import QtQuick.Window
import Zelvix

// The process inspector's own frameless popup window beside the flyout (the 470 × 540 card
// does not fit the flyout's width). Open while the list model holds an inspected process; an
// outside click or Escape closes it and clears the inspected process.
Window {
    id: root
    property ProcessDetailListModel listModel
    property DashboardState viewModel
    /// An item of the flyout, whose window the inspector stands beside.
    property Item anchorItem
    readonly property bool isOpen: listModel !== null && listModel.isInspecting
    /// The inspected row; the model's empty row while it has none.
    readonly property dashboardProcess entry: listModel ? listModel.inspectedProcess : noEntry
    property dashboardProcess noEntry
    readonly property var host: anchorItem ? anchorItem.Window.window : null

    objectName: "processInspectorWindow"
    flags: Qt.Popup | Qt.FramelessWindowHint | Qt.NoDropShadowWindowHint
    color: "transparent"
    width: sheet.width + 80
    height: sheet.height + 80
    visible: isOpen

    onVisibleChanged: {
        if (visible) {
            place()
            sheet.forceActiveFocus()
        } else if (listModel) {
            listModel.closeInspector()
        }
    }

    function place() {
        if (!host)
            return
        const left = host.screen ? host.screen.virtualX : 0
        const top = host.screen ? host.screen.virtualY : 0
        x = Math.max(left, host.x - width + 30)
        y = Math.max(top, host.y + 20)
    }

    ProcessInspectorSheet {
        id: sheet
        objectName: "processInspectorSheet"
        anchors.centerIn: parent
        entry: root.entry
        focus: true
        Keys.onEscapePressed: root.listModel.closeInspector()
        onDismiss: root.listModel.closeInspector()
        onQuit: if (root.viewModel) root.viewModel.processes.quitApplication(root.entry)
        onTogglePause: if (root.viewModel) root.viewModel.processes.togglePauseProcess(root.entry)
        onToggleEfficiency: if (root.viewModel) root.viewModel.processes.toggleEfficiencyModeProcess(root.entry)
        onRejuvenate: if (root.viewModel) root.viewModel.processes.rejuvenateProcess(root.entry)
    }
}
