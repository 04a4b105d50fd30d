import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The question asked once, inside the window, before an action that cannot be undone: what goes
// and, for the Trash, how much. It lies over the whole window wherever it is declared.
// Confirming emits `confirmed` with the subject; cancelling (the button, Escape or a tap beside
// the dialog) changes nothing.
Popup {
    id: root
    objectName: "confirmationDialog"
    /// The subject asked about last, an `ActionConfirmationSubjects.Subject`.
    property int subject: ActionConfirmationSubjects.Subject.trash
    readonly property confirmationTexts texts: ActionsPresenter.confirmationTexts(subject, trash.bytes, Texts.language)
    signal confirmed(int subject)

    /// Shows the question for `what`; a Trash question measures the Trash first and names the
    /// size once it is known.
    function ask(what) {
        subject = what
        if (ActionsPresenter.confirmationMeasuresTrash(what))
            trash.measure()
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(340, (parent ? parent.width : 340) - 48)
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    padding: 16

    TrashMeasurement { id: trash }

    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }

    background: Rectangle {
        radius: 12
        color: Qt.rgba(0.12, 0.13, 0.16, 0.98)
        border.width: 1
        border.color: Colors.withAlpha(SystemColors.red, 0.35)
    }

    contentItem: ColumnLayout {
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            SymbolIcon {
                name: "exclamationmark.triangle.fill"
                size: 13
                color: SystemColors.orange
            }
            Text {
                objectName: "confirmationTitle"
                Layout.fillWidth: true
                text: root.texts.title || ""
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(13.5)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
        }
        Text {
            objectName: "confirmationMessage"
            Layout.fillWidth: true
            text: root.texts.message || ""
            wrapMode: Text.Wrap
            lineHeight: 1.15
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 4
            spacing: 8
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "confirmationCancel"
                onClicked: root.close()
                Rectangle {
                    implicitWidth: cancelText.implicitWidth + 28
                    implicitHeight: cancelText.implicitHeight + 12
                    radius: 7
                    color: Qt.rgba(1, 1, 1, 0.08)
                    Text {
                        id: cancelText
                        objectName: "confirmationCancelText"
                        anchors.centerIn: parent
                        text: root.texts.cancelTitle || ""
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.Medium
                        color: SystemColors.secondaryLabel
                    }
                }
            }
            PlainButton {
                objectName: "confirmationConfirm"
                onClicked: {
                    root.confirmed(root.subject)
                    root.close()
                }
                Rectangle {
                    implicitWidth: confirmText.implicitWidth + 28
                    implicitHeight: confirmText.implicitHeight + 12
                    radius: 7
                    color: Colors.withAlpha(SystemColors.red, 0.85)
                    Text {
                        id: confirmText
                        objectName: "confirmationConfirmText"
                        anchors.centerIn: parent
                        text: root.texts.confirmTitle || ""
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: "white"
                    }
                }
            }
        }
    }
}
