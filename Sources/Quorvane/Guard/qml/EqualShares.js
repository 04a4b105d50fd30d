.pragma library

// The width of item `index` of `count` items that share `total` equally with `spacing` between
// them, its edges on whole pixels as a Qt Quick layout places fill-width items of one preferred
// width. A positioner given these widths draws the row or grid the layout drew.
function width(total, spacing, count, index) {
    if (count <= 0 || total <= 0)
        return 0
    const share = (total - spacing * (count - 1)) / count
    const left = index * (share + spacing)
    return Math.max(0, Math.round(left + share) - Math.round(left))
}
