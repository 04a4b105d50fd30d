import QtQuick

// Where `target` sits in the scroll area it is in (the nearest Flickable above it), and whether
// any part of it lies inside the area's view. Every item in between adds its place, and each
// place is read, so a card above that grows moves the target here too. Outside a scroll area
// the target is always in view.
QtObject {
    required property Item target
    readonly property Flickable scroller: {
        for (let item = target ? target.parent : null; item; item = item.parent) {
            if (item instanceof Flickable)
                return item
        }
        return null
    }
    /// The target's top in the scroll area's content.
    readonly property real top: {
        if (!scroller)
            return 0
        let sum = 0
        for (let item = target; item && item !== scroller.contentItem; item = item.parent)
            sum += item.y
        return sum
    }
    readonly property bool inView: !scroller || (top < scroller.contentY + scroller.height
                                                 && top + target.height > scroller.contentY)
}
