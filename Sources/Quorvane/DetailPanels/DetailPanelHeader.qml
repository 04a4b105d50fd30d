import QtQuick
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// A detail page's header: an optional 34 pt symbol badge, 10 pt before the title (22 pt bold)
// over an optional subtitle (13 pt, secondary), centred on each other. Without a badge the
// header starts with the title.
Item {
    id: root
    property string title
    /// Optional second line; absent while empty.
    property string subtitle
    /// Optional symbol name of the badge; absent while empty.
    property string icon
    property color iconTint: DashboardPalette.accent

    readonly property bool hasIcon: icon !== ""
    readonly property bool hasSubtitle: subtitle !== ""
    readonly property real textsX: hasIcon ? 34 + 10 : 0

    implicitWidth: textsX + Math.max(titleText.implicitWidth, subtitleText.implicitWidth)
    implicitHeight: Math.max(hasIcon ? 34 : 0, texts.implicitHeight)

    IconBadge {
        objectName: "headerBadge"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasIcon
        systemImage: root.hasIcon ? root.icon : ""
        tint: root.iconTint
        size: 34
    }
    Column {
        id: texts
        x: root.textsX
        width: root.width - x
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3
        Text {
            id: titleText
            objectName: "headerTitle"
            width: parent.width
            text: root.title
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(22)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Text {
            id: subtitleText
            objectName: "headerSubtitle"
            width: parent.width
            visible: root.hasSubtitle
            text: root.subtitle
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(13)
            color: SystemColors.secondaryLabel
        }
    }
}
