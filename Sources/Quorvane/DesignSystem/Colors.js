.pragma library

// A colour at another opacity, keeping its red, green and blue.
function withAlpha(color, alpha) {
    return Qt.rgba(color.r, color.g, color.b, alpha)
}
