import QtQuick
import QtQuick.Layouts
import Zelvix
import "qrc:/zelvix/qml/Tools"

// The file finders' category pills, left-aligned in the rows their screen model gives (one row
// below five kinds, else two). Pressing a pill chooses its kind; there is no way to unselect it
// but choosing "All".
ColumnLayout {
    id: root
    /// Rows, each a list of `categoryPill`s.
    property var rows: []
    signal chosen(string category)

    spacing: 6

    Repeater {
        model: root.rows
        delegate: RowLayout {
            id: pillRow
            required property var modelData
            required property int index
            objectName: "categoryRow_" + index
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: pillRow.modelData
                delegate: CategoryChip {
                    required property categoryPill modelData
                    objectName: "categoryPill_" + modelData.category
                    Layout.fillWidth: false
                    Layout.preferredWidth: implicitWidth
                    title: modelData.title
                    symbol: modelData.symbol
                    selected: modelData.selected
                    onClicked: root.chosen(modelData.category)  // qmllint disable unqualified
                }
            }
            Item { Layout.fillWidth: true }
        }
    }
}
