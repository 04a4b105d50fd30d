import QtQuick
import Zelvix.DesignSystem

// A title over a smaller second line, both wrapping within the width the owner gives. A
// column of its own rather than a layout, so its height follows its width at once.
Column {
    id: root
    property string title
    property string subtitle
    property real titlePoints: 11
    property int titleWeight: Font.DemiBold
    property real subtitlePoints: 9
    /// Texts read from outside (a path, an audit's wording) are shown as plain text.
    property int subtitleFormat: Text.AutoText
    property int subtitleWrap: Text.Wrap

    spacing: 2

    Text {
        width: root.width
        text: root.title
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(root.titlePoints)
        font.weight: root.titleWeight
        color: SystemColors.primaryLabel
    }
    Text {
        objectName: root.objectName.length > 0 ? root.objectName + "Subtitle" : ""
        width: root.width
        visible: text.length > 0
        text: root.subtitle
        textFormat: root.subtitleFormat
        wrapMode: root.subtitleWrap
        font.pointSize: LiquidGlassTypography.size(root.subtitlePoints)
        color: SystemColors.secondaryLabel
    }
}
