import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One process of the process table: icon, name with its one status badge, the detail line
// with the efficiency and guardian badges, the metric in its severity colour, the small
// action buttons, the quit button and the bar. Every decision (badge, buttons, look) comes
// from the list model's row; the row only draws and reports taps.
Item {
    id: root
    property string name
    property string value
    property int level: InsightCardLevels.Good
    property string icon
    /// The detail line's lead ("⏱ " in the processor table), its figures up to the disk
    /// traffic, the traffic's symbol and the traffic's figures ("" without traffic).
    property string subDetailLead
    property string subDetailHead
    property string diskTrafficSymbol
    property string diskTraffic
    property real barFraction: 0
    property bool hasBar: false
    property color barTint: DashboardPalette.accent
    /// Whether the bar grows in when the row comes on screen (rows of a table already shown
    /// show theirs at once).
    property bool barGrowsIn: true
    property int statusBadge: ProcessStatusBadges.None
    /// The badge's name, symbol and label, as the list model decided them.
    property string statusBadgeName
    property string statusBadgeSymbol
    property string statusBadgeText
    /// The delegate's object name.
    property string rowName
    property bool canQuit
    property bool isPaused
    property bool isEfficiencyMode
    property bool isUnresponsive
    property bool showsRejuvenate
    property bool showsEfficiency
    property bool showsPause
    property bool showsInspect
    property bool showsQuit
    /// The detail line and its three parts, as the list model decided them.
    property bool showsDetailLine
    property bool showsSubDetail
    property bool showsEfficiencyBadge
    property bool showsGuardianBadge
    /// "Force Quit" or "Quit", and the quit button's look for the hover state.
    property string quitText
    property int quitLook: ProcessQuitLooks.Plain
    readonly property bool isHovered: hover.hovered

    signal quit()
    signal togglePause()
    signal toggleEfficiency()
    signal rejuvenate()
    signal inspect()

    readonly property color levelColor: DetailPresenters.insightStyle(level).valueColor
    readonly property color badgeRed: Qt.rgba(0.98, 0.36, 0.38, 1)
    readonly property color green: Qt.rgba(0.36, 0.85, 0.55, 1)

    implicitHeight: column.implicitHeight + 12

    // A round 18 pt action button with its symbol and tooltip.
    component RoundAction: PlainButton {
        id: action
        property string symbol
        property real symbolSize: 11.5
        property color tint: SystemColors.secondaryLabel
        property string help
        implicitWidth: 18
        implicitHeight: 18
        ToolTip.visible: hovered
        ToolTip.delay: 600
        ToolTip.text: help
        Rectangle {
            radius: 9
            color: Qt.rgba(1, 1, 1, 0.04)
            SymbolIcon {
                anchors.centerIn: parent
                name: action.symbol
                size: action.symbolSize
                color: action.tint
            }
        }
    }

    HoverHandler { id: hover }

    // A re-sort moves most rows; each is then repainted as this one box, not as its parts'.
    RepaintBounds { anchors.fill: parent }

    Rectangle {
        anchors.fill: parent
        radius: 9
        color: Qt.rgba(1, 1, 1, root.isHovered ? 0.06 : 0)
        // A row that moves under a resting pointer (a re-sort) changes its look at once.
        Behavior on color {
            enabled: PointerMotion.moving
            ColorAnimation { duration: 150; easing.type: Easing.OutQuad }
        }
    }

    ColumnLayout {
        id: column
        x: 8
        y: 6
        width: root.width - 16
        spacing: 5

        RowLayout {
            id: mainLine
            Layout.fillWidth: true
            spacing: 10

            Item {
                id: iconBox
                implicitWidth: 24
                implicitHeight: 24
                Image {
                    objectName: "appIcon"
                    anchors.fill: parent
                    visible: root.icon !== ""
                    source: root.icon
                    sourceSize.width: 48
                    sourceSize.height: 48
                }
                Rectangle {
                    anchors.fill: parent
                    visible: root.icon === ""
                    radius: 6
                    color: Qt.rgba(1, 1, 1, 0.1)
                    SymbolIcon {
                        anchors.centerIn: parent
                        name: "app.fill"
                        size: 11
                        color: SystemColors.secondaryLabel
                        opacity: 0.8
                    }
                }
            }

            // Takes what the figures and buttons leave, however long a translated badge is.
            ColumnLayout {
                id: nameColumn
                // What the icon, the value and the buttons leave, from their widths alone. The
                // column's own width also holds the least its lines ask for, the badges beside the
                // figures included: decided from it, badges once beside stayed there however little
                // room came, the line grew over the value, and a layout asked to settle that
                // several times in one pass was left where it stood, the badges over the figures.
                readonly property real room: Math.max(0, Math.floor(
                    column.width - iconBox.implicitWidth - 2 * mainLine.spacing - figures.implicitWidth))
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                Layout.preferredWidth: 0
                Layout.maximumWidth: room
                spacing: 2.5
                // The status badge is the one word that explains the row and the name is what the
                // row is about, so neither is cut for the other: the badge sits beside the name when
                // both fit whole, else on a line of its own under the row.
                Item {
                    id: nameLine
                    Layout.fillWidth: true
                    readonly property bool hasBadge: root.statusBadge !== ProcessStatusBadges.None
                    readonly property bool badgeBelow: hasBadge && !DesignGeometry.badgeFitsBeside(
                        width, Math.ceil(nameText.implicitWidth), statusBadge.implicitWidth, 5,
                        Math.ceil(nameText.implicitWidth))
                    readonly property bool badgeBeside: hasBadge && !badgeBelow
                    implicitHeight: Math.max(nameText.implicitHeight, badgeBeside ? statusBadge.implicitHeight : 0)
                    // Worked out only while a badge stands beside the name: without one the name
                    // takes what it needs of the line, and a new sample's figures change no fit.
                    readonly property labelPairWidths fit: badgeBeside
                        ? DesignGeometry.labelPairFit(width, Math.ceil(nameText.implicitWidth),
                                                      statusBadge.implicitWidth, 5, statusBadge.implicitWidth, 40)
                        : DesignGeometry.labelPairFit(0, 0, 0, 0, 0, 0)
                    Text {
                        id: nameText
                        objectName: "processName"
                        // A process's own name, as long as its program chose.
                        readonly property bool elidable: true
                        anchors.verticalCenter: parent.verticalCenter
                        width: nameLine.badgeBeside ? nameLine.fit.leading
                                                    : Math.max(0, Math.min(Math.ceil(implicitWidth), nameLine.width))
                        text: root.name
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(12.5)
                        font.weight: Font.Medium
                        color: SystemColors.primaryLabel
                    }
                    ProcessBadge {
                        id: statusBadge
                        hoverEnabled: root.isHovered
                        objectName: "statusBadge_" + root.statusBadgeName
                        parent: nameLine.badgeBelow ? badgeLine : nameLine
                        anchors.verticalCenter: parent.verticalCenter
                        x: nameLine.badgeBelow ? 0 : nameText.width + 5
                        width: nameLine.badgeBelow ? Math.min(implicitWidth, badgeLine.width) : nameLine.fit.trailing
                        visible: nameLine.hasBadge
                        symbol: root.statusBadgeSymbol
                        text: root.statusBadgeText
                        tint: root.statusBadge === ProcessStatusBadges.Unresponsive ? root.badgeRed
                              : root.statusBadge === ProcessStatusBadges.Zombie ? SystemColors.secondaryLabel : SystemColors.orange
                        fill: root.statusBadge === ProcessStatusBadges.Unresponsive ? Qt.rgba(1, 0.23, 0.19, 0.2)
                              : root.statusBadge === ProcessStatusBadges.Zombie ? Qt.rgba(0.56, 0.56, 0.58, 0.2)
                              : Qt.rgba(1, 0.58, 0, 0.2)
                    }
                }
                // The efficiency and guardian badges follow the detail text while the column
                // holds them whole, else they take a line of their own under the row: a badge
                // is never drawn over the figure beside the column.
                RowLayout {
                    id: detailLine
                    // Read from the row, not from the badges' width: a badge inside a hidden slot
                    // measures nothing, so a row reused for a badged process would keep it hidden.
                    readonly property bool hasBadges: root.showsDetailLine
                        && (root.showsEfficiencyBadge || root.showsGuardianBadge)
                    // The badges' own widths, known as soon as their texts are (the row holding them
                    // measures itself only when it is next laid out).
                    readonly property real badgesWidth: (root.showsEfficiencyBadge ? efficiencyBadge.implicitWidth : 0)
                        + (root.showsGuardianBadge ? guardianBadge.implicitWidth : 0)
                        + (root.showsEfficiencyBadge && root.showsGuardianBadge ? detailBadges.spacing : 0)
                    // Beside the figures, the badges need their width and a gap on each side, and
                    // the figures keep theirs whole: a badge never cuts "PID 1024" to "PID 10…".
                    readonly property real figuresWidth: root.showsSubDetail ? Math.ceil(subDetailBox.implicitWidth) : 0
                    readonly property bool badgesBelow: hasBadges
                        && !DesignGeometry.badgeFitsBeside(nameColumn.room, figuresWidth, badgesWidth, 2 * spacing,
                                                           figuresWidth)
                    Layout.fillWidth: true
                    spacing: 5
                    visible: root.showsDetailLine && (root.showsSubDetail || !badgesBelow)
                    // The line's place in the row is that of the whole line, whichever of its parts
                    // show: which parts show follows from the place, never the other way round.
                    Item {
                        id: subDetailBox
                        readonly property bool hasTraffic: root.diskTraffic !== ""
                        Layout.fillWidth: true
                        Layout.maximumWidth: Math.ceil(implicitWidth)
                        visible: root.showsSubDetail
                        implicitWidth: hasTraffic ? subDetailText.leftPadding + headMetrics.implicitWidth
                                                    + trafficSymbol.implicitWidth + trafficFigures.implicitWidth
                                                  : subDetailText.implicitWidth
                        implicitHeight: subDetailText.implicitHeight
                        // The figures before the traffic and the ellipsis, as the line lays them out.
                        Text {
                            id: headMetrics
                            visible: false
                            text: subDetailBox.hasTraffic ? root.subDetailHead : ""
                            font: subDetailText.font
                        }
                        Text {
                            id: ellipsisMetrics
                            visible: false
                            text: "\u2026"
                            font: subDetailText.font
                        }
                        Text {
                            id: subDetailText
                            objectName: "subDetail"
                            // The process's own figures and command line, as long as the host makes them.
                            readonly property bool elidable: true
                            readonly property bool hasLead: root.subDetailLead !== ""
                            readonly property bool hasTraffic: subDetailBox.hasTraffic
                            // The traffic's symbol shows while the line is cut no sooner than in the
                            // traffic's figures; cut sooner, the figures end in the ellipsis where the
                            // whole line would have had it.
                            readonly property bool showsTraffic: hasTraffic
                                && width - leftPadding >= headMetrics.implicitWidth + trafficSymbol.implicitWidth
                                                          + ellipsisMetrics.implicitWidth
                            // The baseline the whole line would have, its symbols included.
                            readonly property real leadShift: hasLead
                                ? Math.max(0, subDetailLead.baselineOffset - subDetailMetrics.ascent) : 0
                            readonly property real trafficShift: hasTraffic
                                ? Math.max(0, trafficSymbol.baselineOffset - headMetrics.baselineOffset) : 0
                            width: subDetailBox.width
                            text: !hasTraffic || showsTraffic ? root.subDetailHead : root.subDetailHead + "\u2026"
                            // The lead and the traffic's symbol are laid out once, beside the figures
                            // that change with every sample, on the baseline the whole line would have.
                            leftPadding: hasLead ? subDetailLead.implicitWidth : 0
                            rightPadding: showsTraffic ? trafficSymbol.implicitWidth + trafficFigures.implicitWidth : 0
                            topPadding: leadShift + trafficShift
                            maximumLineCount: 1
                            // With the traffic shown the figures before it are whole; its own figures elide.
                            elide: showsTraffic ? Text.ElideNone : Text.ElideRight
                            font.pointSize: LiquidGlassTypography.size(9.5)
                            color: SystemColors.secondaryLabel
                            FontMetrics {
                                id: subDetailMetrics
                                font: subDetailText.font
                            }
                            Text {
                                id: subDetailLead
                                objectName: "subDetailLead"
                                visible: subDetailText.hasLead
                                text: root.subDetailLead
                                font: subDetailText.font
                                color: subDetailText.color
                            }
                            Text {
                                id: trafficSymbol
                                objectName: "diskTrafficSymbol"
                                visible: subDetailText.showsTraffic
                                x: subDetailText.leftPadding + subDetailText.contentWidth
                                y: subDetailText.baselineOffset - baselineOffset
                                text: root.diskTrafficSymbol
                                font: subDetailText.font
                                color: subDetailText.color
                            }
                            Text {
                                id: trafficFigures
                                objectName: "diskTraffic"
                                readonly property bool elidable: true
                                visible: subDetailText.showsTraffic
                                x: trafficSymbol.x + trafficSymbol.implicitWidth
                                y: subDetailText.baselineOffset - baselineOffset
                                width: Math.max(0, Math.min(implicitWidth, subDetailText.width - x))
                                text: root.diskTraffic
                                maximumLineCount: 1
                                elide: Text.ElideRight
                                font: subDetailText.font
                                color: subDetailText.color
                            }
                        }
                    }
                    Item {
                        id: detailBadgeSlot
                        // The two short badges keep their width; the text gives way.
                        Layout.minimumWidth: detailLine.badgesBelow ? 0 : detailLine.badgesWidth
                        Layout.preferredWidth: Layout.minimumWidth
                        implicitHeight: detailLine.badgesBelow ? 0 : detailBadges.implicitHeight
                        visible: !detailLine.badgesBelow && detailLine.hasBadges
                    }
                    Item { Layout.fillWidth: true }
                }
            }

            RowLayout {
                id: figures
                spacing: 6
                Text {
                    objectName: "processValue"
                    text: root.value
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.DemiBold
                    color: root.level === InsightCardLevels.Good ? "white" : root.levelColor
                }
                // The buttons, badges and their tooltips follow the pointer only inside the hovered
                // row, so Qt's walk for a resting pointer stops at the other rows.
                Row {
                    spacing: 3
                    RoundAction {
                        objectName: "rejuvenateButton"
                        hoverEnabled: root.isHovered
                        visible: root.showsRejuvenate
                        symbol: "arrow.triangle.2.circlepath"
                        help: Texts.text.processActionRejuvenate
                        onClicked: root.rejuvenate()
                    }
                    RoundAction {
                        objectName: "efficiencyButton"
                        hoverEnabled: root.isHovered
                        visible: root.showsEfficiency
                        symbol: root.isEfficiencyMode ? "leaf.fill" : "leaf"
                        tint: root.isEfficiencyMode ? root.green : SystemColors.secondaryLabel
                        help: root.isEfficiencyMode ? Texts.text.processActionEfficiencyRestore
                                                    : Texts.text.processActionEfficiency
                        onClicked: root.toggleEfficiency()
                    }
                    RoundAction {
                        objectName: "pauseButton"
                        hoverEnabled: root.isHovered
                        visible: root.showsPause
                        symbol: root.isPaused ? "play.circle.fill" : "pause.circle"
                        symbolSize: 12.5
                        tint: root.isPaused ? SystemColors.orange : SystemColors.secondaryLabel
                        help: root.isPaused ? Texts.text.processActionResume : Texts.text.processActionPause
                        onClicked: root.togglePause()
                    }
                    RoundAction {
                        objectName: "inspectButton"
                        hoverEnabled: root.isHovered
                        visible: root.showsInspect
                        symbol: "info.circle"
                        help: Texts.text.processInspectButtonHelp
                        onClicked: root.inspect()
                    }
                }
                PlainButton {
                    objectName: "quitButton"
                    hoverEnabled: root.isHovered
                    visible: root.showsQuit
                    onClicked: root.quit()
                    Rectangle {
                        implicitWidth: quitLabel.implicitWidth + 16
                        implicitHeight: quitLabel.implicitHeight + 7
                        radius: height / 2
                        color: root.quitLook === ProcessQuitLooks.Unresponsive ? Qt.rgba(1, 0.23, 0.19, 0.18)
                               : Qt.rgba(1, 1, 1, root.quitLook === ProcessQuitLooks.Hovered ? 0.12 : 0.06)
                        border.width: 0.5
                        border.color: root.quitLook === ProcessQuitLooks.Unresponsive ? Qt.rgba(1, 0.23, 0.19, 0.4)
                                      : Qt.rgba(1, 1, 1, root.quitLook === ProcessQuitLooks.Hovered ? 0.28 : 0.16)
                        Text {
                            id: quitLabel
                            objectName: "quitLabel"
                            anchors.centerIn: parent
                            text: root.quitText
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: root.quitLook === ProcessQuitLooks.Unresponsive ? Qt.rgba(1, 0.35, 0.38, 1)
                                   : root.quitLook === ProcessQuitLooks.Hovered ? Qt.rgba(0.98, 0.42, 0.45, 1)
                                   : Qt.rgba(1, 1, 1, 0.92)
                        }
                    }
                }
            }
        }

        // Under the icon's column, as wide as the row: where a badge goes that the name line
        // could only show cut.
        Item {
            id: badgeLine
            Layout.fillWidth: true
            Layout.leftMargin: 34
            visible: nameLine.badgeBelow
            implicitHeight: statusBadge.implicitHeight
        }

        // Under the icon's column too: the detail line's badges when the column cannot hold them.
        Item {
            id: detailBadgeLine
            Layout.fillWidth: true
            Layout.leftMargin: 34
            visible: root.showsDetailLine && detailLine.badgesBelow
            implicitHeight: detailBadges.implicitHeight
        }

        Row {
            id: detailBadges
            parent: detailLine.badgesBelow ? detailBadgeLine : detailBadgeSlot
            anchors.verticalCenter: parent.verticalCenter
            spacing: 5
            ProcessBadge {
                id: efficiencyBadge
                hoverEnabled: root.isHovered
                objectName: "efficiencyBadge"
                visible: root.showsDetailLine && root.showsEfficiencyBadge
                small: true
                symbol: "leaf.fill"
                text: Texts.text.processEfficiencyBadge
                tint: root.green
                fill: Qt.rgba(0.2, 0.78, 0.35, 0.18)
            }
            ProcessBadge {
                id: guardianBadge
                hoverEnabled: root.isHovered
                objectName: "guardianBadge"
                visible: root.showsDetailLine && root.showsGuardianBadge
                small: true
                symbol: "shield.fill"
                text: Texts.text.processGuardianBadge
                tint: Qt.rgba(0.2, 0.68, 0.9, 0.9)
                fill: Qt.rgba(0.2, 0.68, 0.9, 0.18)
                help: Texts.text.processGuardianRowHelp
            }
        }

        AnimatedBar {
            objectName: "processBar"
            visible: root.hasBar
            Layout.fillWidth: true
            value: root.barFraction
            max: 1
            barHeight: 4
            accent: root.level === InsightCardLevels.Good ? root.barTint : root.levelColor
            // Each sample shows at once.
            glidesToChanges: false
            growsIn: root.barGrowsIn
        }
    }
}
