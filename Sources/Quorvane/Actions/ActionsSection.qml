import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The "Maintenance" block: the jobs of the dashboard state (`viewModel`) this machine can run
// (all 26 on a Mac), the restart buttons of the desktop processes that run here, one line
// naming what this machine has no use for, and the last job's result line. The four jobs that delete
// for good ask for confirmation first; the others run on one tap. It only starts jobs and
// reflects their state; the dashboard state runs them.
ColumnLayout {
    id: root
    /// The dashboard state; may be null, then nothing runs and no row is busy.
    property DashboardState viewModel
    readonly property DashboardState vm: viewModel

    spacing: 10
    Layout.fillWidth: true

    function runEntry(entry) {
        if (vm)
            vm.actions.runAction(entry.action, entry.argument)
    }
    // A job that deletes for good asks first; the others run on one tap.
    property actionRow pendingEntry
    property bool hasPendingEntry: false
    function requestEntry(entry) {
        if (!entry.asksConfirmation) {
            runEntry(entry)
            return
        }
        pendingEntry = entry
        hasPendingEntry = true
        confirmation.ask(entry.confirmation)
    }
    readonly property string message: vm ? vm.actions.lastActionMessage : ""
    readonly property bool hasMessage: message !== ""
    readonly property bool wasError: vm ? vm.actions.lastActionWasError === true : false

    SectionHeader {
        title: Texts.text.maintenanceTitle
    }

    ConfirmationDialog {
        id: confirmation
        objectName: "actionConfirmation"
        onConfirmed: {
            if (root.hasPendingEntry)
                root.runEntry(root.pendingEntry)
        }
        onClosed: root.hasPendingEntry = false
    }

    GlassCard {
        Layout.fillWidth: true
        cornerRadius: 12
        Item {
            implicitWidth: rows.implicitWidth + 20
            implicitHeight: rows.implicitHeight + 20
            // A positioner, not a layout, holds the rows: Qt 6.4's layouts read a delegate the
            // Repeater has freed when its model is answered again (a crash under X11).
            Column {
                id: rows
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 4
                Repeater {
                    model: ActionsPresenter.actionRows()
                    delegate: ActionRow {
                        required property actionRow modelData
                        width: parent ? parent.width : 0
                        objectName: "actionRow_" + modelData.key
                        icon: modelData.icon
                        tint: modelData.tint
                        title: Texts.text[modelData.titleKey]
                        isLoading: root.vm ? ActionsPresenter.containsKey(root.vm.actions.runningActions, modelData.key) : false  // qmllint disable unqualified
                        onAction: root.requestEntry(modelData)  // qmllint disable unqualified
                    }
                }
            }
        }
    }

    readonly property var restartButtons: ActionsPresenter.restartServices()
    readonly property string unavailableLine: ActionsPresenter.unavailableLine(Texts.language)

    Text {
        objectName: "actionsUnavailable"
        visible: root.unavailableLine !== ""
        Layout.fillWidth: true
        text: root.unavailableLine
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(11)
        color: SystemColors.secondaryLabel
    }

    Divider {
        visible: root.restartButtons.length > 0
        Layout.fillWidth: true
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    RowLayout {
        objectName: "restartServicesRow"
        visible: root.restartButtons.length > 0
        Layout.fillWidth: true
        spacing: 8
        Text {
            objectName: "restartServicesCaption"
            text: Texts.text.restartServices
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        Row {
            spacing: 8
            Repeater {
                model: root.restartButtons
                delegate: PillButton {
                    required property restartServiceButton modelData
                    objectName: "restart_" + modelData.title
                    title: modelData.title
                    tint: SystemColors.teal
                    onAction: if (root.vm) root.vm.actions.restart(modelData.service)  // qmllint disable unqualified
                }
            }
        }
    }

    RowLayout {
        objectName: "actionResult"
        visible: root.hasMessage
        Layout.fillWidth: true
        Layout.topMargin: 2
        spacing: 6
        readonly property color tint: ActionsPresenter.resultColor(root.wasError)
        SymbolIcon {
            objectName: "actionResultSymbol"
            name: ActionsPresenter.resultSymbol(root.wasError)
            size: 11
            color: parent.tint
        }
        Text {
            objectName: "actionResultText"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            color: parent.tint
        }
    }
}
