import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml/Cleanup"

// One application: its data in the Library (or the home's data) folders with ticks, the
// running warning, why an application installed for every user is not removed and the command
// that would, and Reset and Uninstall, each asked first by the screen.
ColumnLayout {
    id: root
    property AppUninstallerScreenModel screen

    spacing: 10

    PlainButton {
        objectName: "uninstallerBack"
        onClicked: root.screen.detail.back()
        RowLayout {
            spacing: 4
            SymbolIcon { name: "chevron.left"; size: 12; color: SystemColors.secondaryLabel }
            Text {
                text: Texts.text.back
                font.pointSize: LiquidGlassTypography.size(12)
                font.weight: Font.Medium
                color: SystemColors.secondaryLabel
            }
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 12
        GenericAppIcon { side: 34; source: root.screen.detail.selectedIcon }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text {
                objectName: "uninstallerDetailName"
                Layout.fillWidth: true
                // An application's own name, as its maker chose.
                readonly property bool elidable: true
                text: root.screen.detail.selectedName
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(14)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                text: root.screen.detail.selectedSizeText
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Text {
                objectName: "uninstallerLastUse"
                visible: text !== ""
                text: root.screen.detail.selectedLastUseText
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
        }
        SymbolButton {
            objectName: "uninstallerRevealBundle"
            symbol: "folder"
            symbolSize: 11
            padding: 5
            tooltip: Texts.text.fileActionRevealInFinder
            onClicked: root.screen.reveal(root.screen.detail.selectedPath)
        }
    }

    // What goes with the application besides its entry (its program folder): Uninstall moves
    // exactly what is listed here and ticked below.
    ColumnLayout {
        objectName: "uninstallerOwnItems"
        Layout.fillWidth: true
        visible: root.screen.detail.selectedOwnItems.length > 0
        spacing: 2
        Text {
            text: Texts.text.uninstallerOwnItemsTitle
            font.pointSize: LiquidGlassTypography.size(10.5)
            font.weight: Font.Medium
            color: SystemColors.secondaryLabel
        }
        // The paths change with the application chosen: a positioner holds them, since Qt 6.4's
        // layouts read a row the Repeater has freed (a crash under X11).
        Column {
            Layout.fillWidth: true
            spacing: 2
            Repeater {
                model: root.screen.detail.selectedOwnItems
                delegate: RowLayout {
                    required property string modelData
                    width: parent ? parent.width : 0
                    spacing: 5
                    SymbolIcon { name: "folder"; size: 10; color: SystemColors.secondaryLabel }
                    Text {
                        Layout.fillWidth: true
                        // A path inside the application, as its maker laid it out.
                        readonly property bool elidable: true
                        text: parent.modelData
                        textFormat: Text.PlainText
                        elide: Text.ElideMiddle
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.primaryLabel
                    }
                }
            }
        }
    }

    // An application installed for every user: why Uninstall stays off, and what would remove it.
    ColumnLayout {
        objectName: "uninstallerSystemNote"
        Layout.fillWidth: true
        visible: root.screen.detail.selectedSystemNote !== ""
        spacing: 4
        Text {
            Layout.fillWidth: true
            text: root.screen.detail.selectedSystemNote
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
        Rectangle {
            Layout.fillWidth: true
            visible: root.screen.detail.selectedRemovalCommand !== ""
            implicitHeight: command.implicitHeight + 8
            radius: 6
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 0.5
            border.color: Qt.rgba(1, 1, 1, 0.10)
            TextEdit {
                id: command
                objectName: "uninstallerRemovalCommand"
                anchors.fill: parent
                anchors.margins: 4
                anchors.leftMargin: 8
                text: root.screen.detail.selectedRemovalCommand
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.WrapAnywhere
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.primaryLabel
                selectionColor: DashboardPalette.accent
            }
        }
    }

    RowLayout {
        objectName: "uninstallerRunning"
        visible: root.screen.detail.isRunning
        spacing: 6
        SymbolIcon { name: "exclamationmark.triangle.fill"; size: 11; color: SystemColors.orange }
        Text {
            text: Texts.text.uninstallerAppRunning
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.orange
        }
    }

    RowLayout {
        Layout.fillWidth: true
        SectionHeader { title: Texts.text.uninstallerLeftoversTitle }
        Item { Layout.fillWidth: true }
        PlainButton {
            objectName: "uninstallerLeftoversAllOrNone"
            visible: root.screen.detail.leftoverRows.count > 0
            onClicked: root.screen.detail.toggleAllLeftovers()
            Text {
                text: root.screen.detail.leftoversAllOrNoneTitle
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Medium
                color: DashboardPalette.accent
            }
        }
    }

    Flickable {
        id: list
        objectName: "uninstallerLeftovers"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(rows.implicitHeight, 140)
        visible: root.screen.detail.leftoverRows.count > 0
        contentWidth: width
        contentHeight: rows.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        // A positioner, not a layout: the rows change with every tick and application, and Qt
        // 6.4's layouts read a row the Repeater has freed. Each row keeps 2 px above and below.
        Column {
            id: rows
            width: list.width
            topPadding: 2
            bottomPadding: 2
            spacing: 8
            Repeater {
                model: root.screen.detail.leftoverRows
                delegate: LeftoverPathRow {
                    id: leftover
                    required property string itemId
                    required shownPath
                    required sizeText
                    required ticked
                    width: parent ? parent.width : 0
                    onToggled: root.screen.detail.toggleLeftover(leftover.itemId)  // qmllint disable unqualified
                    onRevealRequested: root.screen.reveal(leftover.itemId)  // qmllint disable unqualified
                    onPreviewRequested: root.screen.previewFile(leftover.itemId)  // qmllint disable unqualified
                }
            }
        }
    }
    Text {
        objectName: "uninstallerNoLeftovers"
        visible: root.screen.detail.leftoverRows.count === 0
        text: Texts.text.uninstallerNoLeftovers
        font.pointSize: LiquidGlassTypography.size(11.5)
        color: SystemColors.secondaryLabel
    }

    ResultBanner {
        objectName: "uninstallerResult"
        Layout.maximumWidth: root.width
        visible: root.screen.resultText.length > 0
        text: root.screen.resultText
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 8
        PlainButton {
            objectName: "uninstallerReset"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: root.screen.removal.resetEnabled
            opacity: enabled ? 1 : 0.45
            onClicked: root.screen.removal.requestReset()
            Rectangle {
                implicitHeight: resetLabel.implicitHeight + 14
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.08)
                border.width: 1
                border.color: Qt.rgba(1, 1, 1, 0.12)
                RowLayout {
                    id: resetLabel
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 12)
                    spacing: 4
                    SymbolIcon { name: "arrow.counterclockwise"; size: 10; color: SystemColors.primaryLabel }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.uninstallerActionReset
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                }
            }
        }
        PlainButton {
            objectName: "uninstallerUninstall"
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            enabled: root.screen.removal.uninstallEnabled
            opacity: enabled ? 1 : 0.45
            onClicked: root.screen.removal.requestUninstall()
            Rectangle {
                implicitHeight: uninstallLabel.implicitHeight + 14
                radius: height / 2
                color: Qt.rgba(1, 1, 1, 0.96)
                SmallSpinner {
                    anchors.centerIn: parent
                    visible: root.screen.removal.isUninstalling
                    implicitWidth: 12
                    implicitHeight: 12
                    color: "black"
                }
                RowLayout {
                    id: uninstallLabel
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width - 12)
                    visible: !root.screen.removal.isUninstalling
                    spacing: 5
                    SymbolIcon { name: "trash"; size: 10.5; color: Qt.rgba(0, 0, 0, 0.85) }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.uninstallerUninstallButton
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.DemiBold
                        color: Qt.rgba(0, 0, 0, 0.85)
                    }
                }
            }
        }
    }
}
