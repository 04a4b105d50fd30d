import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"
import "qrc:/zelvix/qml/Sweepers"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The language pruner: applications carrying localisation folders nobody here reads, searched
// by name and ticked one by one or all visible at once, with what the selection frees and the
// prune (after a question). Showing it scans when the pruner has no list yet. Every text and
// decision comes from the screen model.
GlassCard {
    id: root
    /// The screen's state; over the process-wide pruner unless a test gives another.
    property AppLanguagePrunerScreenModel screen: AppLanguagePrunerScreenModel {}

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
                        text: Texts.text.languagePrunerTitle
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(14)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.languagePrunerSubtitle
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                }
                SymbolButton {
                    objectName: "prunerRefresh"
                    Layout.alignment: Qt.AlignVCenter
                    visible: root.screen.showsRefresh
                    symbol: "arrow.clockwise"
                    symbolSize: 12
                    onClicked: root.screen.refresh()
                }
            }

            // Scanning.
            ColumnLayout {
                objectName: "prunerScanning"
                Layout.fillWidth: true
                Layout.minimumHeight: 120
                visible: root.screen.state === AppLanguagePrunerScreenModel.Scanning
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
                    text: Texts.text.languagePrunerScanning
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // Nothing to prune.
            ColumnLayout {
                objectName: "prunerEmpty"
                Layout.fillWidth: true
                Layout.minimumHeight: 100
                visible: root.screen.state === AppLanguagePrunerScreenModel.Empty
                spacing: 6
                Item { Layout.fillHeight: true }
                SymbolIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "checkmark.seal.fill"
                    size: 24
                    color: SystemColors.green
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: Texts.text.languagePrunerEmpty
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillHeight: true }
            }

            // Results: search, count, list, bottom bar.
            ColumnLayout {
                objectName: "prunerResults"
                Layout.fillWidth: true
                visible: root.screen.state === AppLanguagePrunerScreenModel.Results
                spacing: 12

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 8

                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: search.implicitHeight + 10
                        radius: 7
                        color: Qt.rgba(1, 1, 1, 0.06)
                        RowLayout {
                            id: search
                            anchors.fill: parent
                            anchors.leftMargin: 8
                            anchors.rightMargin: 8
                            spacing: 6
                            SymbolIcon { name: "magnifyingglass"; size: 11; color: SystemColors.secondaryLabel }
                            TextInput {
                                id: searchField
                                objectName: "prunerSearch"
                                Layout.fillWidth: true
                                text: root.screen.searchQuery
                                onTextEdited: root.screen.searchQuery = text
                                clip: true
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                color: SystemColors.primaryLabel
                                selectByMouse: true
                                Text {
                                    visible: searchField.text.length === 0
                                    text: Texts.text.languagePrunerSearch
                                    font: searchField.font
                                    color: SystemColors.secondaryLabel
                                    opacity: 0.7
                                }
                            }
                            SymbolButton {
                                visible: root.screen.searchQuery.length > 0
                                symbol: "xmark.circle.fill"
                                symbolSize: 11
                                padding: 0
                                onClicked: root.screen.searchQuery = ""
                            }
                        }
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            objectName: "prunerFoundText"
                            Layout.fillWidth: true
                            text: root.screen.foundText
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            color: SystemColors.secondaryLabel
                        }
                        PlainButton {
                            objectName: "prunerSelectVisible"
                            onClicked: root.screen.toggleVisible()
                            Row {
                                spacing: 4
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: root.screen.selectVisibleSymbol
                                    size: 10.5
                                    color: DashboardPalette.accent
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: root.screen.selectVisibleTitle
                                    font.pointSize: LiquidGlassTypography.size(10.5)
                                    font.weight: Font.DemiBold
                                    color: DashboardPalette.accent
                                }
                            }
                        }
                    }
                }

                Flickable {
                    id: appList
                    objectName: "prunerList"
                    Layout.fillWidth: true
                    Layout.preferredHeight: Math.min(apps.implicitHeight + 10, 260)
                    contentWidth: width
                    contentHeight: apps.implicitHeight + 10
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    // A positioner holds the rows (a layout reads rows the Repeater has freed when
                    // the list changes: a crash under X11 with Qt 6.4).
                    Column {
                        id: apps
                        width: appList.width
                        spacing: 8
                        Repeater {
                            model: root.screen.rows
                            delegate: Rectangle {
                                id: appEntry
                                required property string appId
                                required property string name
                                required property string languageText
                                required property string sizeText
                                required property bool selected
                                required property int index
                                objectName: "prunerRow_" + index
                                width: parent ? parent.width : 0
                                implicitHeight: appRow.implicitHeight + 12
                                radius: 8
                                color: Qt.rgba(1, 1, 1, 0.04)
                                RowLayout {
                                    id: appRow
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    spacing: 10
                                    PrivacyCheckBox {
                                        checked: appEntry.selected
                                        onToggled: value => root.screen.setSelected(appEntry.appId, value)
                                    }
                                    Item {
                                        implicitWidth: 22
                                        implicitHeight: 22
                                        SymbolIcon {
                                            anchors.centerIn: parent
                                            name: "character.book.closed.fill"
                                            size: 15
                                            color: DashboardPalette.accent
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 1
                                        Text {
                                            Layout.fillWidth: true
                                            // An application's own name, as its maker chose.
                                            readonly property bool elidable: true
                                            text: appEntry.name
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font.pointSize: LiquidGlassTypography.size(12)
                                            font.weight: Font.DemiBold
                                            color: SystemColors.primaryLabel
                                        }
                                        Text {
                                            Layout.fillWidth: true
                                            text: appEntry.languageText
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font.pointSize: LiquidGlassTypography.size(10)
                                            color: SystemColors.secondaryLabel
                                        }
                                    }
                                    Rectangle {
                                        implicitWidth: sizeText.implicitWidth + 12
                                        implicitHeight: sizeText.implicitHeight + 5
                                        radius: 5
                                        color: Colors.withAlpha(DashboardPalette.accent, 0.12)
                                        Text {
                                            id: sizeText
                                            anchors.centerIn: parent
                                            text: appEntry.sizeText
                                            font.pointSize: LiquidGlassTypography.size(11)
                                            font.weight: Font.Bold
                                            color: DashboardPalette.accent
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // Bottom bar.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.topMargin: 4
                    spacing: 8
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.minimumWidth: Math.min(implicitWidth, body.width * 0.4)
                        spacing: 1
                        Text {
                            objectName: "prunerSelectedText"
                            Layout.fillWidth: true
                            text: root.screen.selectedText
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: SystemColors.primaryLabel
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.screen.recoverableText
                            elide: Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(10)
                            color: SystemColors.secondaryLabel
                        }
                    }
                    PlainButton {
                        objectName: "prunerButton"
                        enabled: root.screen.canPrune
                        opacity: enabled ? 1 : 0.45
                        onClicked: root.screen.requestPrune()
                        Rectangle {
                            implicitWidth: pruneLabel.implicitWidth + 24
                            implicitHeight: pruneLabel.implicitHeight + 12
                            radius: 8
                            color: DashboardPalette.accent
                            Row {
                                id: pruneLabel
                                anchors.centerIn: parent
                                spacing: 5
                                SmallSpinner {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: root.screen.isPruning
                                    color: "black"
                                    implicitWidth: 12
                                    implicitHeight: 12
                                }
                                SymbolIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    visible: !root.screen.isPruning
                                    name: "scissors"
                                    size: 11
                                    color: "black"
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    // Long translations shorten rather than push the selection out.
                                    width: Math.min(implicitWidth, body.width * 0.6 - 50)
                                    elide: Text.ElideRight
                                    text: Texts.text.languagePrunerButton
                                    font.pointSize: LiquidGlassTypography.size(11.5)
                                    font.weight: Font.DemiBold
                                    color: "black"
                                }
                            }
                        }
                    }
                }
                // The result line of the last prune, at the bar's trailing edge.
                Text {
                    objectName: "prunerResultLine"
                    Layout.fillWidth: true
                    Layout.topMargin: -6
                    Layout.rightMargin: 4
                    visible: root.screen.actionMessage !== ""
                    text: root.screen.actionMessage
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Medium
                    color: SystemColors.green
                }
            }
        }

        ConfirmationAlert {
            id: question
            objectName: "prunerConfirmation"
            visible: root.screen.isConfirmingPrune
            title: Texts.text.storageLensTrashConfirmTitle
            message: root.screen.confirmationMessage
            confirmText: Texts.text.storageLensTrashConfirmAction
            cancelText: Texts.text.diskScanCancel
            onConfirmed: root.screen.confirmPrune()
            onCancelled: root.screen.cancelPrune()
        }
    }
}
