import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The card that offers a newer version: its title and notes, then, by the run's state, the
// hint and the actions, the progress row, or the error with retry and a manual download
// link. Every decision is the model's (`UpdateBannerModel`); the card draws it.
GlassCard {
    id: root
    /// The banner's state; the host decides where the card is shown.
    property UpdateBannerModel model
    /// False: the Update button only emits `updatePressed` (the settings screen's own flow).
    property bool runsUpdate: true
    signal updatePressed()

    readonly property bool updating: model && model.state === UpdateBannerModel.Updating
    cornerRadius: 12
    visible: model !== null && model.offered

    function pressUpdate() {
        if (runsUpdate)
            model.update()
        updatePressed()
    }

    ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 12
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            spacing: 6
            ColumnLayout {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                spacing: 2
                Text {
                    objectName: "updateTitle"
                    Layout.fillWidth: true
                    text: root.model ? root.model.title : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.updateBannerSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "updateCloseButton"
                Layout.alignment: Qt.AlignTop
                enabled: root.model ? root.model.closeEnabled : false
                opacity: enabled ? 1 : 0.4
                onClicked: root.model.skip()
                SymbolIcon {
                    name: "xmark"
                    size: 10
                    color: SystemColors.secondaryLabel
                }
            }
        }

        // A positioner holds the notes: they change with every feed read, and Qt 6.4's layouts
        // read a row the Repeater has freed (a crash under X11).
        Column {
            objectName: "updateNotes"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: root.model !== null && root.model.notes.length > 0
            spacing: 3
            Repeater {
                model: root.model ? root.model.notes : []
                RowLayout {
                    id: note
                    required property string modelData
                    width: parent ? parent.width : 0
                    spacing: 6
                    SymbolIcon {
                        Layout.alignment: Qt.AlignTop
                        Layout.topMargin: 1
                        name: "checkmark.circle.fill"
                        size: 9.5
                        color: DashboardPalette.accent
                    }
                    Text {
                        Layout.fillWidth: true
                        text: note.modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(10.5)
                        color: Qt.rgba(1, 1, 1, 0.85)
                    }
                }
            }
        }

        Text {
            objectName: "updateHint"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: root.model !== null && root.model.hintVisible
            // No system here asks to approve a relaunched application again: only the relaunch
            // is worth saying.
            text: Texts.text.updateRelaunchNote
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(9.5)
            color: SystemColors.secondaryLabel
            opacity: 0.7
        }

        RowLayout {
            objectName: "updateProgressRow"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            visible: root.updating
            spacing: 8
            MetricBar {
                objectName: "updateProgressBar"
                visible: root.model !== null && root.model.showsBar
                Layout.fillWidth: true
                fraction: root.model ? root.model.barValue : 0
            }
            SmallSpinner {
                objectName: "updateProgressSpinner"
                visible: root.model !== null && !root.model.showsBar
                color: SystemColors.secondaryLabel
                width: 12
                height: 12
            }
            TextMetrics {
                id: widestProgress
                font: progressText.font
                text: root.model ? root.model.widestProgressText : ""
            }
            Text {
                id: progressText
                objectName: "updateProgressText"
                Layout.fillWidth: root.model !== null && !root.model.showsBar
                // As wide as at 100 %, so the bar keeps its length while the figure grows.
                Layout.minimumWidth: root.model !== null && root.model.showsBar ? Math.ceil(widestProgress.advanceWidth) : 0
                text: root.model ? root.model.progressText : ""
                font.pointSize: LiquidGlassTypography.size(10.5)
                font.weight: root.model && root.model.showsBar ? Font.Medium : Font.Normal
                color: SystemColors.secondaryLabel
            }
        }

        ColumnLayout {
            objectName: "updateErrorRow"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            visible: root.model !== null && root.model.state === UpdateBannerModel.Failed
            spacing: 6
            Text {
                objectName: "updateErrorText"
                Layout.fillWidth: true
                text: root.model ? root.model.errorText : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: Qt.rgba(1, 0.27, 0.23, 0.85)
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                UpdateButton {
                    objectName: "updateRetryButton"
                    onClicked: root.pressUpdate()
                }
                PlainButton {
                    objectName: "updateDownloadManually"
                    onClicked: root.model.openDownload()
                    Text {
                        text: Texts.text.updateDownloadManually
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: DashboardPalette.accent
                    }
                }
                Item { Layout.fillWidth: true }
            }
        }

        RowLayout {
            objectName: "updateActionRow"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.bottomMargin: 12
            visible: root.model !== null && root.model.state !== UpdateBannerModel.Failed
            enabled: root.model !== null && root.model.actionsEnabled
            opacity: enabled ? 1 : 0.5
            spacing: 10
            UpdateButton {
                objectName: "updateButton"
                onClicked: root.pressUpdate()
            }
            PlainButton {
                objectName: "updateWhatsNew"
                onClicked: root.model.openChangelog()
                Text {
                    text: Texts.text.updateBannerWhatsNew
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: DashboardPalette.accent
                }
            }
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "updateSkip"
                onClicked: root.model.skip()
                Text {
                    text: Texts.text.updateBannerSkip
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
        }
    }
}
