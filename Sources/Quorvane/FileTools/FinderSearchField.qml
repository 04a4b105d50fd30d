import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// The file finders' search capsule: a 90-point field filtering at every keystroke, with a
// clear button while it holds text. Given less width than that, the field narrows with it.
Rectangle {
    id: root
    property string query
    signal edited(string query)

    implicitWidth: searchRow.implicitWidth + 14
    implicitHeight: searchRow.implicitHeight + 8
    radius: height / 2
    color: Qt.rgba(1, 1, 1, 0.06)
    border.width: 1
    border.color: Qt.rgba(1, 1, 1, 0.1)
    RowLayout {
        id: searchRow
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 7
        anchors.rightMargin: 7
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        SymbolIcon { name: "magnifyingglass"; size: 9; color: SystemColors.secondaryLabel }
        TextInput {
            id: search
            objectName: "searchField"
            Layout.fillWidth: true
            Layout.preferredWidth: 90
            text: root.query
            clip: true
            font.pointSize: LiquidGlassTypography.size(10)
            color: SystemColors.primaryLabel
            onTextEdited: root.edited(text)
            Text {
                anchors.fill: parent
                visible: search.text.length === 0
                text: Texts.text.searchPlaceholder
                elide: Text.ElideRight
                font: search.font
                color: Colors.withAlpha(SystemColors.secondaryLabel, 0.6)
            }
        }
        SymbolButton {
            objectName: "searchClear"
            visible: root.query.length > 0
            symbol: "xmark.circle.fill"
            symbolSize: 9
            padding: 0
            onClicked: root.edited("")
        }
    }
}
