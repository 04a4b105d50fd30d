import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The process inspector card, 470 × 540: header (icon, name, architecture, guardian badge,
// the identifiers, close), ten figure cards and the executable path with copy and reveal,
// and the actions bar. It shows the snapshot it was opened with; what it shows is decided by
// `ProcessPages.processInspector`.
Item {
    id: root
    /// The table's row the inspector was opened on.
    property dashboardProcess entry
    readonly property processInspectorContent presented: ProcessPages.processInspector(entry, Texts.language)
    readonly property int pid: entry.id
    readonly property color green: Qt.rgba(0.36, 0.85, 0.55, 1)
    property inspectorMetricCard noFigure

    /// The figure card at `index`; an empty one past the presenter's cards.
    function figureAt(index: int): inspectorMetricCard {
        return index < presented.cards.length ? presented.cards[index] : noFigure
    }

    signal dismiss()
    signal quit()
    signal togglePause()
    signal toggleEfficiency()
    signal rejuvenate()

    width: 470
    height: 540

    PathCopyConfirmation { id: copier }

    component MetricCard: Rectangle {
        id: card
        property inspectorMetricCard figure
        readonly property bool warning: figure.isWarning
        implicitHeight: cardColumn.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.04)
        border.width: 0.6
        border.color: warning ? Qt.rgba(1, 0.58, 0, 0.35) : Qt.rgba(1, 1, 1, 0.08)
        ColumnLayout {
            id: cardColumn
            x: 8
            y: 8
            width: card.width - 16
            spacing: 3
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                SymbolIcon {
                    name: card.figure.icon
                    size: 10.5
                    color: card.warning ? SystemColors.orange : DashboardPalette.accent
                }
                Text {
                    Layout.fillWidth: true
                    text: card.figure.title
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.Medium
                    color: SystemColors.secondaryLabel
                }
            }
            Text {
                objectName: "cardValue"
                Layout.fillWidth: true
                text: card.figure.value
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.DemiBold
                color: card.warning ? SystemColors.orange : SystemColors.primaryLabel
            }
            Text {
                objectName: "cardSub"
                Layout.fillWidth: true
                text: card.figure.sub
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(9.5)
                color: SystemColors.secondaryLabel
                opacity: 0.85
            }
        }
    }

    component BarButton: PlainButton {
        id: barButton
        property string symbol
        property string title
        property color fill: Qt.rgba(1, 1, 1, 0.08)
        property color tint: SystemColors.primaryLabel
        property string help
        ToolTip.visible: hovered && help !== ""
        ToolTip.delay: 600
        ToolTip.text: help
        // Narrower than its label when a translation is long: the label elides, so the quit
        // button and the cards above keep the sheet's width.
        Layout.fillWidth: true
        Layout.maximumWidth: implicitWidth
        Rectangle {
            id: barFace
            implicitWidth: Math.ceil(barIcon.implicitWidth + barRow.spacing + barLabel.implicitWidth) + 18
            implicitHeight: barRow.implicitHeight + 10
            radius: height / 2
            color: barButton.fill
            Row {
                id: barRow
                anchors.centerIn: parent
                spacing: 4
                SymbolIcon { id: barIcon; anchors.verticalCenter: parent.verticalCenter; name: barButton.symbol; size: 10.5; color: barButton.tint }
                Text {
                    id: barLabel
                    objectName: "barLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, Math.min(implicitWidth, barFace.width - 18 - barIcon.implicitWidth - barRow.spacing))
                    elide: Text.ElideRight
                    text: barButton.title
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Medium
                    color: barButton.tint
                }
            }
        }
    }

    SoftShadow { target: background; cornerRadius: 16; blur: 24; offsetY: 12; color: Qt.rgba(0, 0, 0, 0.4) }
    Rectangle {
        id: background
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(0.08, 0.09, 0.12, 0.96)
        border.width: 0.8
        border.color: Qt.rgba(1, 1, 1, 0.25)
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Item {
                implicitWidth: 32
                implicitHeight: 32
                readonly property string iconUrl: root.pid > 0 ? ActionsPresenter.applicationIcon(root.pid) : ""
                Image {
                    anchors.fill: parent
                    visible: parent.iconUrl !== ""
                    source: parent.iconUrl
                    sourceSize.width: 64
                    sourceSize.height: 64
                }
                Rectangle {
                    anchors.fill: parent
                    visible: parent.iconUrl === ""
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.1)
                    SymbolIcon { anchors.centerIn: parent; name: "gearshape.2"; size: 14; color: SystemColors.secondaryLabel }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        objectName: "inspectorName"
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        text: root.presented.name || ""
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(15)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    Rectangle {
                        implicitWidth: archText.implicitWidth + 12
                        implicitHeight: archText.implicitHeight + 4
                        radius: height / 2
                        color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.18)
                        Text {
                            id: archText
                            anchors.centerIn: parent
                            text: root.presented.architecture || ""
                            font.pointSize: LiquidGlassTypography.size(9.5)
                            font.weight: Font.Medium
                            color: DashboardPalette.accent
                        }
                    }
                    ProcessBadge {
                        objectName: "inspectorGuardianBadge"
                        visible: root.presented.showsGuardian === true
                        symbol: "shield.fill"
                        text: Texts.text.processGuardianBadge
                        tint: Qt.rgba(0.2, 0.78, 0.35, 0.85)
                        fill: Qt.rgba(0.2, 0.78, 0.35, 0.18)
                        help: Texts.text.processGuardianInspectorHelp
                    }
                    Item { Layout.fillWidth: true }
                }
                Text {
                    text: root.presented.identifierLine || ""
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
            }
            PlainButton {
                objectName: "inspectorClose"
                onClicked: root.dismiss()
                SymbolIcon { implicitWidth: 18; implicitHeight: 18; name: "xmark.circle.fill"; size: 18; color: SystemColors.secondaryLabel }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(1, 1, 1, 0.15) }

        ScrollView {
            id: scroll
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth
            ColumnLayout {
                width: scroll.availableWidth
                spacing: 10
                Repeater {
                    model: 5
                    delegate: RowLayout {
                        id: cardPair
                        required property int index
                        Layout.fillWidth: true
                        spacing: 10
                        MetricCard {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            figure: root.figureAt(cardPair.index * 2) // qmllint disable unqualified
                        }
                        MetricCard {
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            figure: root.figureAt(cardPair.index * 2 + 1) // qmllint disable unqualified
                        }
                    }
                }
                Rectangle {
                    id: pathCard
                    objectName: "pathCard"
                    visible: root.presented.showsPath === true
                    Layout.fillWidth: true
                    implicitHeight: pathColumn.implicitHeight + 16
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.04)
                    border.width: 0.6
                    border.color: Qt.rgba(1, 1, 1, 0.08)
                    readonly property string path: root.presented.path || ""
                    ColumnLayout {
                        id: pathColumn
                        x: 8
                        y: 8
                        width: parent.width - 16
                        spacing: 4
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            SymbolIcon { name: "terminal"; size: 10.5; color: DashboardPalette.accent }
                            Text {
                                Layout.fillWidth: true
                                text: Texts.text.processInspectExecutable
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10)
                                font.weight: Font.Medium
                                color: SystemColors.secondaryLabel
                            }
                            PlainButton {
                                objectName: "copyPathButton"
                                onClicked: copier.copy(pathCard.path)
                                Rectangle {
                                    implicitWidth: copyRow.implicitWidth + 12
                                    implicitHeight: copyRow.implicitHeight + 4
                                    radius: height / 2
                                    color: Qt.rgba(1, 1, 1, 0.08)
                                    Row {
                                        id: copyRow
                                        anchors.centerIn: parent
                                        spacing: 3
                                        SymbolIcon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: copier.copiedPath ? "checkmark" : "doc.on.doc"
                                            size: 9
                                            color: copier.copiedPath ? root.green : DashboardPalette.accent
                                        }
                                        Text {
                                            objectName: "copyPathLabel"
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: copier.copiedPath ? Texts.text.processInspectCopied
                                                                    : Texts.text.processInspectCopyPath
                                            font.pointSize: LiquidGlassTypography.size(9.5)
                                            font.weight: Font.Medium
                                            color: copier.copiedPath ? root.green : DashboardPalette.accent
                                        }
                                    }
                                }
                            }
                            PlainButton {
                                objectName: "revealPathButton"
                                ToolTip.visible: hovered
                                ToolTip.delay: 600
                                ToolTip.text: Texts.text.fileActionRevealInFinder
                                onClicked: copier.reveal(pathCard.path)
                                SymbolIcon { implicitWidth: 16; implicitHeight: 16; name: "folder"; size: 10; color: SystemColors.secondaryLabel }
                            }
                        }
                        Text {
                            objectName: "pathText"
                            Layout.fillWidth: true
                            text: pathCard.path
                            wrapMode: Text.WrapAnywhere
                            maximumLineCount: 2
                            elide: Text.ElideMiddle
                            font.family: "monospace"
                            font.pointSize: LiquidGlassTypography.size(10.5)
                            color: SystemColors.primaryLabel
                            opacity: 0.85
                        }
                    }
                }
            }
        }

        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Qt.rgba(1, 1, 1, 0.15) }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            BarButton {
                objectName: "inspectorRejuvenate"
                visible: root.presented.rejuvenate === true
                symbol: "arrow.triangle.2.circlepath"
                title: Texts.text.actionRejuvenateShort
                help: Texts.text.processActionRejuvenate
                onClicked: root.rejuvenate()
            }
            BarButton {
                objectName: "inspectorEfficiency"
                // Short in every language: the longer labels give way first.
                Layout.minimumWidth: implicitWidth
                visible: root.presented.efficiency === true
                symbol: root.presented.isEfficiencyMode ? "leaf.fill" : "leaf"
                title: Texts.text.processEfficiencyBadge
                fill: root.presented.isEfficiencyMode ? Qt.rgba(0.2, 0.78, 0.35, 0.2) : Qt.rgba(1, 1, 1, 0.08)
                tint: root.presented.isEfficiencyMode ? root.green : SystemColors.primaryLabel
                help: root.presented.isEfficiencyMode ? Texts.text.processActionEfficiencyRestore
                                                      : Texts.text.processActionEfficiency
                onClicked: root.toggleEfficiency()
            }
            BarButton {
                objectName: "inspectorPause"
                visible: root.presented.pause === true
                symbol: root.presented.isPaused ? "play.circle.fill" : "pause.circle"
                title: root.presented.isPaused ? Texts.text.processActionResume : Texts.text.processActionPause
                fill: root.presented.isPaused ? Qt.rgba(1, 0.58, 0, 0.2) : Qt.rgba(1, 1, 1, 0.08)
                tint: root.presented.isPaused ? SystemColors.orange : SystemColors.primaryLabel
                onClicked: root.togglePause()
            }
            Item { Layout.fillWidth: true }
            PlainButton {
                objectName: "inspectorQuit"
                Layout.minimumWidth: implicitWidth
                visible: root.presented.quit === true
                onClicked: {
                    root.quit()
                    root.dismiss()
                }
                Rectangle {
                    implicitWidth: quitText.implicitWidth + 24
                    implicitHeight: quitText.implicitHeight + 12
                    radius: height / 2
                    color: Qt.rgba(1, 1, 1, 0.96)
                    Text {
                        id: quitText
                        anchors.centerIn: parent
                        text: root.presented.quitText || ""
                        font.pointSize: LiquidGlassTypography.size(11.5)
                        font.weight: Font.Bold
                        color: Qt.rgba(0, 0, 0, 0.88)
                    }
                }
            }
        }
    }
}
