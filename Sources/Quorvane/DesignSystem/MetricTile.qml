import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// The dashboard's fixed-height tile (86 pt): a header with symbol, title and optional trailing
// value, the body, and an action row at the bottom when there is an action title or the action
// is loading. Drawn on the glass card look with radius 11. Optional texts are absent while
// empty.
Item {
    id: root
    property string icon
    property string title
    property color tint: SystemColors.primaryLabel
    property string trailingValue
    property color trailingValueColor: SystemColors.secondaryLabel
    property string actionTitle
    property bool isActionLoading: false
    property bool hasAction: false
    signal action()
    default property alias content: body.data

    readonly property bool hasTrailingValue: trailingValue !== ""
    readonly property bool hasActionTitle: actionTitle !== ""

    Layout.fillWidth: true
    implicitWidth: 160
    implicitHeight: 86

    UltraThinMaterial {
        anchors.fill: parent
        radius: 11
    }
    Rectangle {
        anchors.fill: parent
        radius: 11
        color: DashboardPalette.tileFill
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 11
        spacing: 5

        RowLayout {
            spacing: 7
            Layout.fillWidth: true
            SymbolIcon {
                Layout.preferredWidth: 17
                name: root.icon
                size: 13
                color: root.tint
            }
            Text {
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                text: root.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "trailingValue"
                Layout.leftMargin: 4 + 7
                visible: root.hasTrailingValue
                text: root.hasTrailingValue ? root.trailingValue : ""
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: root.trailingValueColor
            }
        }
        Item {
            id: body
            Layout.fillWidth: true
            Layout.preferredHeight: childrenRect.height
            Layout.minimumHeight: 0
            clip: true
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 0
        }
        RowLayout {
            objectName: "actionRow"
            visible: root.hasActionTitle || root.isActionLoading
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            SmallSpinner {
                objectName: "actionSpinner"
                visible: root.isActionLoading
            }
            TileActionLink {
                objectName: "actionLink"
                visible: !root.isActionLoading && root.hasActionTitle && root.hasAction
                title: root.hasActionTitle ? root.actionTitle : ""
                onAction: root.action()
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: "transparent"
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.12)
    }
}
