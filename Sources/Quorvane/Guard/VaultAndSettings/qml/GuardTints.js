.pragma library

// A tint the presenters name ("accent", "secondary", "green", "orange", "red") as a colour.
function named(name, accent, systemColors) {
    if (name === "accent")
        return accent
    if (name === "secondary" || systemColors[name] === undefined)
        return systemColors.secondaryLabel
    return systemColors[name]
}
