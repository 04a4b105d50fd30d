.pragma library

// A colour drawn at `opacity`: its own alpha multiplied, as an opacity applied to a
// translucent colour (the secondary label colour) is.
function faded(color, opacity) {
    return Qt.rgba(color.r, color.g, color.b, color.a * opacity)
}
