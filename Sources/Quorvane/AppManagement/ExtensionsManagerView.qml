import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// The extensions tool: the plug-ins of the system's and the user's plug-in folders in six
// category pills with their counts, the chosen category's plug-ins with their sizes, each
// revealed in the file manager or moved to the Trash after a question, and the manager's
// result line (red when it tells of a failure). Showing it scans when the manager has no items.
GlassCard {
    id: root
    /// The screen's state; over the process-wide manager unless a test gives another.
    property ExtensionsManagerScreenModel screen: ExtensionsManagerScreenModel {}

    cornerRadius: 12
    Layout.fillWidth: true
    implicitWidth: 480
    implicitHeight: Math.max(body.implicitHeight + 28, question.visible ? question.panelHeight + 40 : 0)

    Component.onCompleted: screen.appear()

    Item {
        ColumnLayout {
            id: body
            x: 14
            y: 14
            width: root.width - 28
            spacing: 12

            // Header bar.
            RowLayout {
                Layout.fillWidth: true
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.extensionsTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(14)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.extensionsSubtitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
                SymbolButton {
                    objectName: "extensionsRefresh"
                    Layout.alignment: Qt.AlignVCenter
                    visible: root.screen.showsRefresh
                    symbol: "arrow.clockwise"
                    symbolSize: 12
                    onClicked: root.screen.refresh()
                }
            }

            // Category pills, two rows of three.
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 5
                Repeater {
                    model: 2
                    delegate: Flow {
                        required property int index
                        readonly property int row: index
                        Layout.fillWidth: true
                        spacing: 5
                        Repeater {
                            model: root.screen.pills.slice(row * 3, row * 3 + 3)  // qmllint disable unqualified
                            delegate: ExtensionCategoryPill {
                                required property extensionCategoryEntry modelData
                                objectName: "extensionsPill_" + modelData.name
                                title: modelData.title
                                symbol: modelData.symbol
                                selected: modelData.selected
                                onClicked: root.screen.selectedCategory = modelData.category  // qmllint disable unqualified
                            }
                        }
                    }
                }
            }

            // Scanning.
            ColumnLayout {
                objectName: "extensionsScanning"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: root.screen.content === ExtensionsManagerScreenModel.Scanning
                spacing: 10
                Item { Layout.fillHeight: true }
                SmallSpinner {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 20
                    implicitHeight: 20
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Texts.text.extensionsScanning
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // Nothing in this category.
            ColumnLayout {
                objectName: "extensionsEmpty"
                Layout.fillWidth: true
                Layout.minimumHeight: 100
                visible: root.screen.content === ExtensionsManagerScreenModel.Empty
                spacing: 6
                Item { Layout.fillHeight: true }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.circle"
                    size: 24
                    color: SystemColors.secondaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Texts.text.extensionsEmpty
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            Flickable {
                id: itemList
                objectName: "extensionsList"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(items.implicitHeight + 10, 280)
                visible: root.screen.content === ExtensionsManagerScreenModel.List
                contentWidth: width
                contentHeight: items.implicitHeight + 10
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                // A positioner holds the rows (a layout reads rows the Repeater has freed when
                // the list changes: a crash under X11 with Qt 6.4).
                Column {
                    id: items
                    width: itemList.width
                    spacing: 6
                    Repeater {
                        model: root.screen.rows
                        delegate: Rectangle {
                            id: extensionRow
                            required property string extensionId
                            required property string name
                            required property string path
                            required property string sizeText
                            required property string symbol
                            required property int index
                            objectName: "extensionsRow_" + index
                            width: parent ? parent.width : 0
                            implicitHeight: itemRow.implicitHeight + 10
                            radius: 8
                            color: Qt.rgba(1, 1, 1, 0.04)
                            RowLayout {
                                id: itemRow
                                anchors.fill: parent
                                anchors.leftMargin: 8
                                anchors.rightMargin: 8
                                spacing: 8
                                Item {
                                    implicitWidth: 22
                                    implicitHeight: 22
                                    SymbolIcon {
                                        anchors.centerIn: parent
                                        name: extensionRow.symbol
                                        size: 14
                                        color: DashboardPalette.accent
                                    }
                                }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 1
                                    Text {
                                        Layout.fillWidth: true
                                        // An extension's own name, as its maker chose.
                                        readonly property bool elidable: true
                                        text: extensionRow.name
                                        textFormat: Text.PlainText
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                        font.pointSize: LiquidGlassTypography.size(12)
                                        font.weight: Font.Medium
                                        color: SystemColors.primaryLabel
                                    }
                                    Text {
                                        Layout.fillWidth: true
                                        // Where the extension lies on this disk.
                                        readonly property bool elidable: true
                                        text: extensionRow.path
                                        textFormat: Text.PlainText
                                        elide: Text.ElideMiddle
                                        maximumLineCount: 1
                                        font.pointSize: LiquidGlassTypography.size(9.5)
                                        color: SystemColors.secondaryLabel
                                    }
                                }
                                Text {
                                    text: extensionRow.sizeText
                                    font.pointSize: LiquidGlassTypography.size(11)
                                    font.weight: Font.DemiBold
                                    color: SystemColors.secondaryLabel
                                }
                                SymbolButton {
                                    objectName: "extensionsReveal"
                                    symbol: "magnifyingglass.circle"
                                    symbolSize: 14
                                    tooltip: Texts.text.extensionsReveal
                                    onClicked: root.screen.reveal(extensionRow.extensionId)  // qmllint disable unqualified
                                }
                                SymbolButton {
                                    objectName: "extensionsTrash"
                                    symbol: "trash"
                                    symbolSize: 12
                                    tint: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.8)
                                    tooltip: Texts.text.extensionsTrashTooltip
                                    onClicked: root.screen.askToTrash(extensionRow.extensionId)  // qmllint disable unqualified
                                }
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "extensionsResultLine"
                Layout.fillWidth: true
                Layout.topMargin: 2
                visible: root.screen.actionMessage !== ""
                text: root.screen.actionMessage
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: root.screen.actionIsError ? SystemColors.red : SystemColors.green
            }
        }

        ConfirmationAlert {
            id: question
            objectName: "extensionsConfirmation"
            visible: root.screen.showConfirmTrash
            title: Texts.text.extensionsTrashConfirmTitle
            message: root.screen.confirmationMessage
            confirmText: Texts.text.extensionsTrashConfirmAction
            cancelText: Texts.text.confirmationCancel
            onConfirmed: root.screen.confirmTrash()
            onCancelled: root.screen.cancelTrash()
        }
    }
}
