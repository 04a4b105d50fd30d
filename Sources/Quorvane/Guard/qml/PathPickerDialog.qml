import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard module's open panel, over the sub-tabs while a chooser (`DialogPathPicker`) is
// open: the caller's message, the folder with up and home and a field to type a path, the
// folder's items (a click marks or unmarks one; the arrow or a double click on a folder opens
// it), and "Anuluj" beside the caller's button, which answers with the marked items.
Item {
    id: root
    /// A `DialogPathPicker`.
    property DialogPathPicker picker

    anchors.fill: parent
    z: 90
    visible: picker !== null && picker.isOpen

    // The screen that asks may go with the window; an open question then counts as cancelled.
    Component.onDestruction: {
        if (picker && picker.isOpen)
            picker.cancel()
    }

    Rectangle {
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        anchors.margins: 14
        radius: 12
        color: Qt.rgba(0.15, 0.16, 0.19, 0.98)
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.16)

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8

            Text {
                objectName: "pickerMessage"
                Layout.fillWidth: true
                text: root.picker ? root.picker.message : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                GuardCapsuleButton {
                    objectName: "pickerUp"
                    enabled: root.picker !== null && root.picker.canGoUp
                    symbol: "chevron.up"
                    text: ""
                    textColor: SystemColors.primaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.08)
                    horizontalPadding: 7
                    onClicked: root.picker.goUp()
                }
                GuardCapsuleButton {
                    objectName: "pickerHome"
                    symbol: "house.fill"
                    text: ""
                    textColor: SystemColors.primaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.08)
                    horizontalPadding: 7
                    onClicked: root.picker.goHome()
                }
                TextField {
                    id: pathField
                    objectName: "pickerPath"
                    Layout.fillWidth: true
                    text: root.picker ? root.picker.folder : ""
                    selectByMouse: true
                    font.family: "monospace"
                    font.pointSize: LiquidGlassTypography.size(10)
                    color: SystemColors.primaryLabel
                    background: Rectangle {
                        radius: 6
                        color: Qt.rgba(1, 1, 1, 0.06)
                        border.width: 0.5
                        border.color: Qt.rgba(1, 1, 1, 0.14)
                    }
                    onAccepted: root.picker.openFolder(text)
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 8
                color: Qt.rgba(0, 0, 0, 0.18)
                border.width: 0.5
                border.color: Qt.rgba(1, 1, 1, 0.1)

                ListView {
                    id: entries
                    objectName: "pickerEntries"
                    anchors.fill: parent
                    anchors.margins: 4
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    model: GuardPathEntryRows { records: root.picker ? root.picker.entries : [] }
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Rectangle {
                        id: entry
                        required property guardPathEntry record
                        required property int index
                        objectName: "pickerEntry_" + entry.record.name
                        width: ListView.view.width - 10
                        height: entryRow.implicitHeight + 8
                        radius: 5
                        color: entry.record.isSelected ? Colors.withAlpha(DashboardPalette.accent, 0.3)
                                                    : (mouse.containsMouse ? Qt.rgba(1, 1, 1, 0.05) : "transparent")
                        MouseArea {
                            id: mouse
                            anchors.fill: parent
                            hoverEnabled: true
                            onClicked: root.picker.toggle(entry.record.path) // qmllint disable unqualified
                            onDoubleClicked: {
                                if (entry.record.isFolder)
                                    root.picker.openFolder(entry.record.path) // qmllint disable unqualified
                            }
                        }
                        RowLayout {
                            id: entryRow
                            x: 6
                            width: parent.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            SymbolIcon {
                                name: entry.record.isSelected ? "checkmark.circle.fill"
                                      : entry.record.isFolder ? "folder.fill" : "doc.fill"
                                size: 10
                                color: entry.record.isSelected ? DashboardPalette.accent
                                       : entry.record.isFolder ? DashboardPalette.accent : SystemColors.secondaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                text: entry.record.name
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                color: SystemColors.primaryLabel
                            }
                            PlainButton {
                                objectName: "pickerOpen"
                                visible: entry.record.isFolder
                                onClicked: root.picker.openFolder(entry.record.path) // qmllint disable unqualified
                                Item {
                                    implicitWidth: 18
                                    implicitHeight: 16
                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        name: "chevron.right"
                                        size: 9
                                        color: SystemColors.secondaryLabel
                                    }
                                }
                            }
                        }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    visible: entries.count === 0
                    text: Texts.text.guardPickerEmptyFolder
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                GuardCapsuleButton {
                    objectName: "pickerCancel"
                    text: Texts.text.cancel
                    textSize: 11
                    weight: Font.DemiBold
                    textColor: SystemColors.primaryLabel
                    fill: Qt.rgba(1, 1, 1, 0.1)
                    horizontalPadding: 14
                    verticalPadding: 6
                    onClicked: root.picker.cancel()
                }
                GuardCapsuleButton {
                    objectName: "pickerConfirm"
                    enabled: root.picker !== null && root.picker.canConfirm
                    text: root.picker ? root.picker.buttonTitle : ""
                    textSize: 11
                    textColor: "white"
                    fill: DashboardPalette.accent
                    horizontalPadding: 14
                    verticalPadding: 6
                    onClicked: root.picker.confirm()
                }
            }
        }
    }
}
