import QtQuick
import Zelvix

// A row whose items share its width equally, as a layout's fill-width items of one preferred
// width do, for items a Repeater makes from a list that changes while shown: a positioner keeps
// no item its Repeater has freed, where a layout may still measure one. Item `index` takes
// `itemWidth(index)`.
Row {
    id: root
    /// How many items share the row (their Repeater's count).
    property int itemCount: 0

    function itemWidth(index: int): real {
        return DesignGeometry.equalRowShare(width, spacing, itemCount, index)
    }
}
