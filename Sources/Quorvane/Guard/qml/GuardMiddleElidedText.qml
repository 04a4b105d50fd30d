import QtQuick

// A text of at most `lines` lines that, when it is longer, is cut in the middle so its
// beginning and end stay (a path, a digest). Qt elides in the middle on one line only, so
// the text is cut to about `lines` widths first and then wraps anywhere.
Text {
    id: root
    property string fullText
    property int lines: 2
    /// The whole text's width on one line: a layout's preferred width that, unlike the
    /// implicit width, does not follow the cut.
    readonly property real naturalWidth: Math.ceil(whole.advanceWidth)

    text: width > 0 && lines > 1 ? metrics.elidedText : fullText
    textFormat: Text.PlainText
    wrapMode: lines > 1 ? Text.WrapAnywhere : Text.NoWrap
    maximumLineCount: lines
    elide: lines > 1 ? Text.ElideRight : Text.ElideMiddle

    TextMetrics {
        id: metrics
        font: root.font
        text: root.fullText
        elide: Text.ElideMiddle
        // A little short of the lines' width: wrapping anywhere loses part of a glyph a line.
        elideWidth: Math.max(0, root.width * root.lines - root.lines * 2 * glyphs.averageCharacterWidth)
    }
    TextMetrics {
        id: whole
        font: root.font
        text: root.fullText
    }
    FontMetrics {
        id: glyphs
        font: root.font
    }
}
