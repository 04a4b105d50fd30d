import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// One found build or dependency folder: its selection, kind, project, idle days and size, and
// the button that shows it in the file manager.
Rectangle {
    id: row
    required property string projectId
    required property string projectName
    required property string projectPath
    required property string kindName
    required property string icon
    /// The kind's colour.
    required property color tagColor
    required property string daysText
    required property string sizeText
    required property bool isSelected
    signal toggled()
    signal revealed()

    objectName: "projectRow"
    implicitHeight: content.implicitHeight + 8
    radius: 6
    color: Qt.rgba(1, 1, 1, 0.03)

    // The folder kind's tinted tag, whole: the row moves it rather than cut it.
    component KindBadge: Rectangle {
        id: badge
        property string kindName
        property color tint
        implicitWidth: kindText.implicitWidth + 8
        implicitHeight: kindText.implicitHeight + 2
        radius: 3
        color: Colors.withAlpha(badge.tint, 0.15)
        Text {
            id: kindText
            objectName: "kindBadge"
            anchors.centerIn: parent
            text: badge.kindName
            font.pointSize: LiquidGlassTypography.size(9)
            color: badge.tint
        }
    }

    RowLayout {
        id: content
        x: 8
        y: 4
        width: row.width - 16
        spacing: 8
        SymbolButton {
            objectName: "selectionButton"
            symbol: row.isSelected ? "checkmark.circle.fill" : "circle"
            symbolSize: 12
            padding: 0
            tint: row.isSelected ? DashboardPalette.accent : Colors.withAlpha(SystemColors.secondaryLabel, 0.5)
            onClicked: row.toggled()
        }
        SymbolIcon {
            name: row.icon
            size: 11
            color: row.tagColor
        }
        ColumnLayout {
            id: labels
            Layout.fillWidth: true
            spacing: 1
            // The kind's badge sits beside the name while it shows whole there; else it ends the
            // path line, whose host path is what gives way.
            readonly property bool badgeBeside: DesignGeometry.badgeFitsBeside(
                width, Math.ceil(nameText.implicitWidth), kindBadge.implicitWidth, 6, 120)
            RowLayout {
                id: nameLine
                Layout.fillWidth: true
                spacing: 6
                Text {
                    id: nameText
                    objectName: "projectName"
                    // A folder's own name, as long as its owner chose.
                    readonly property bool elidable: true
                    Layout.fillWidth: true
                    Layout.maximumWidth: implicitWidth
                    Layout.minimumWidth: Math.min(implicitWidth, 120)
                    text: row.projectName
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(11.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                KindBadge {
                    id: kindBadge
                    parent: labels.badgeBeside ? nameLine : pathLine
                    kindName: row.kindName
                    tint: row.tagColor
                }
            }
            RowLayout {
                id: pathLine
                Layout.fillWidth: true
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    readonly property bool elidable: true
                    text: row.projectPath
                    elide: Text.ElideMiddle
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    color: SystemColors.secondaryLabel
                }
            }
        }
        Text {
            objectName: "daysText"
            visible: row.daysText.length > 0
            text: row.daysText
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
        Text {
            objectName: "sizeText"
            text: row.sizeText
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        SymbolButton {
            objectName: "revealButton"
            symbol: "magnifyingglass.circle"
            symbolSize: 13
            padding: 0
            tooltip: Texts.text.showInFinder
            onClicked: row.revealed()
        }
    }
}
