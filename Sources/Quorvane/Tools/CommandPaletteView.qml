import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The command palette: a search field over the twelve actions, filtered as the user types.
// A click (or Return) runs the highlighted action and closes the palette; the arrows move the
// highlight, Escape closes. Each showing is a new palette with an empty search. The window
// answers the request signals with its own actions.
Item {
    id: root
    // The palette covers the screen beneath it.
    readonly property bool occludes: true
    signal closeRequested()
    /// A `MenuBarView.Tab`.
    signal selectTab(int tab)
    signal runSmartCare()
    signal purgeRAM()
    signal openSystemReport()

    // The platform's window background colour.
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)

    width: 440
    height: 380
    implicitWidth: 440
    implicitHeight: 380

    CommandPaletteState {
        id: commands
        onSelectTabRequested: (tab) => root.selectTab(tab)
        onRunSmartCareRequested: root.runSmartCare()
        onPurgeRAMRequested: root.purgeRAM()
        onOpenSystemReportRequested: root.openSystemReport()
        onCloseRequested: root.closeRequested()
    }
    /// The palette's state (search, rows, highlight), for the window and tests.
    property alias paletteState: commands

    Component.onCompleted: searchField.forceActiveFocus()

    SoftShadow {
        target: surface
        cornerRadius: 12
        blur: 24
        offsetY: 12
        color: Qt.rgba(0, 0, 0, 0.35)
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        radius: 12
        color: Colors.withAlpha(root.windowBackground, 0.98)
        border.width: 1
        border.color: Colors.withAlpha(SystemColors.primaryLabel, 0.12)

        ColumnLayout {
            anchors.fill: parent
            // Inside the outline, so the footer's fill never covers it.
            anchors.margins: 1
            spacing: 0

            // Search header.
            RowLayout {
                Layout.fillWidth: true
                Layout.leftMargin: 14
                Layout.rightMargin: 14
                Layout.topMargin: 12
                Layout.bottomMargin: 12
                spacing: 10

                SymbolIcon {
                    name: "magnifyingglass"
                    size: 15
                    color: DashboardPalette.accent
                }
                TextInput {
                    id: searchField
                    objectName: "paletteSearchField"
                    Layout.fillWidth: true
                    text: commands.searchText
                    onTextEdited: commands.searchText = text
                    clip: true
                    selectByMouse: true
                    font.pointSize: LiquidGlassTypography.size(13)
                    font.weight: Font.Medium
                    color: SystemColors.primaryLabel
                    selectionColor: DashboardPalette.accent

                    Keys.onReturnPressed: commands.runSelected()
                    Keys.onEnterPressed: commands.runSelected()
                    Keys.onUpPressed: commands.moveSelection(-1)
                    Keys.onDownPressed: commands.moveSelection(1)
                    Keys.onEscapePressed: root.closeRequested()

                    Text {
                        anchors.fill: parent
                        visible: searchField.text.length === 0
                        text: Texts.text.commandPaletteSearchPlaceholder
                        font: searchField.font
                        color: SystemColors.secondaryLabel
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                }
                PlainButton {
                    objectName: "paletteClear"
                    visible: commands.searchText.length > 0
                    onClicked: commands.searchText = ""
                    SymbolIcon {
                        name: "xmark.circle.fill"
                        size: 12
                        color: SystemColors.secondaryLabel
                    }
                }
                PlainButton {
                    objectName: "paletteEscape"
                    onClicked: root.closeRequested()
                    Rectangle {
                        implicitWidth: escText.implicitWidth + 12
                        implicitHeight: escText.implicitHeight + 4
                        radius: 4
                        color: Colors.withAlpha(SystemColors.primaryLabel, 0.06)
                        Text {
                            id: escText
                            anchors.centerIn: parent
                            text: "ESC"
                            font.family: "monospace"
                            font.pointSize: LiquidGlassTypography.size(10)
                            font.weight: Font.Bold
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            Divider {
                Layout.fillWidth: true
                color: Qt.rgba(1, 1, 1, 0.08)
            }

            // Results, or the empty state.
            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                ColumnLayout {
                    objectName: "paletteEmpty"
                    anchors.centerIn: parent
                    visible: commands.rows.length === 0
                    spacing: 8
                    SymbolIcon {
                        Layout.alignment: Qt.AlignHCenter
                        name: "magnifyingglass"
                        size: 28
                        color: Colors.withAlpha(SystemColors.secondaryLabel, SystemColors.secondaryLabel.a * 0.6)
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: Texts.text.commandPaletteNoMatches
                        font.pointSize: LiquidGlassTypography.size(12)
                        font.weight: Font.Medium
                        color: SystemColors.secondaryLabel
                    }
                }

                ListView {
                    id: results
                    objectName: "paletteResults"
                    anchors.fill: parent
                    anchors.margins: 8
                    visible: commands.rows.length > 0
                    clip: true
                    spacing: 4
                    model: commands.rows
                    currentIndex: commands.selectedIndex
                    highlightFollowsCurrentItem: false
                    boundsBehavior: Flickable.StopAtBounds
                    ScrollBar.vertical: ScrollBar {}
                    onCurrentIndexChanged: positionViewAtIndex(currentIndex, ListView.Contain)

                    delegate: CommandPaletteRow {
                        required property commandPaletteRowItem modelData
                        required property int index
                        width: ListView.view.width - 10
                        action: modelData
                        isSelected: index === commands.selectedIndex  // qmllint disable unqualified
                        onClicked: commands.run(index)  // qmllint disable unqualified
                    }
                }
            }

            // Footer.
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: footer.implicitHeight + 16
                color: Colors.withAlpha(SystemColors.primaryLabel, 0.025)

                RowLayout {
                    id: footer
                    anchors.fill: parent
                    anchors.leftMargin: 12
                    anchors.rightMargin: 12
                    spacing: 12
                    // The hints follow the language: a positioner, not the layout, holds them.
                    Row {
                        spacing: 12
                        Repeater {
                            model: commands.keyHints
                            delegate: Row {
                                id: footerHint
                                required property commandPaletteKeyHint modelData
                                spacing: 3
                                Rectangle {
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: keyText.implicitWidth + 8
                                    implicitHeight: keyText.implicitHeight + 2
                                    radius: 3
                                    color: Colors.withAlpha(SystemColors.primaryLabel, 0.08)
                                    Text {
                                        id: keyText
                                        anchors.centerIn: parent
                                        text: footerHint.modelData.key
                                        font.family: "monospace"
                                        font.pointSize: LiquidGlassTypography.size(9)
                                        font.weight: Font.Bold
                                        color: SystemColors.primaryLabel
                                    }
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: footerHint.modelData.label
                                    font.pointSize: LiquidGlassTypography.size(9)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                    }
                    Item { Layout.fillWidth: true }
                    Text {
                        text: Texts.text.commandPaletteFooter
                        font.pointSize: LiquidGlassTypography.size(9)
                        font.weight: Font.Medium
                        color: Colors.withAlpha(SystemColors.secondaryLabel, SystemColors.secondaryLabel.a * 0.7)
                    }
                }
            }
        }
    }
}
