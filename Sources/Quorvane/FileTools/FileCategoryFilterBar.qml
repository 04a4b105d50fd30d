import QtQuick
import Zelvix
import "qrc:/zelvix/qml/Tools"

// The file finders' category pills, left-aligned in the rows their screen model gives (one row
// below five kinds, else two). Pressing a pill chooses its kind; there is no way to unselect it
// but choosing "All". Positioners, not layouts, hold the rows and pills: they are answered afresh
// with every scan and choice, and Qt 6.4's layouts read a pill the Repeater has freed (a crash
// under X11).
Column {
    id: root
    /// The screen model's `categoryPillRow`s.
    property list<categoryPillRow> rows
    /// A `FileCategories.FileCategory`.
    signal chosen(int category)

    spacing: 6

    Repeater {
        model: root.rows
        delegate: Row {
            id: pillRow
            required property categoryPillRow modelData
            required property int index
            objectName: "categoryRow_" + index
            spacing: 6
            Repeater {
                model: pillRow.modelData.pills
                // Each pill keeps its own width in a cell of whole pixels, as a layout placed
                // them: a pill after one of a fractional width would sit between pixels.
                delegate: Item {
                    id: cell
                    required property fileCategoryPill modelData
                    width: Math.ceil(pill.implicitWidth)
                    height: Math.ceil(pill.implicitHeight)
                    CategoryChip {
                        id: pill
                        objectName: "categoryPill_" + cell.modelData.name
                        height: cell.height
                        title: cell.modelData.title
                        symbol: cell.modelData.symbol
                        selected: cell.modelData.selected
                        onClicked: root.chosen(cell.modelData.category)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
