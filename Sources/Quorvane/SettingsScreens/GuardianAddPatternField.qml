import QtQuick
import QtQuick.Controls.Basic
import Zelvix.DesignSystem
import Zelvix
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The field for a new pattern with its add button, as wide as its parent. Return or the
// button hand the trimmed text to `add` and empty the field; a field of white space only
// keeps its content and its button stays disabled.
Item {
    id: root
    property alias model: field
    signal add(string text)

    width: parent ? parent.width : implicitWidth
    implicitWidth: 200
    implicitHeight: Math.max(input.implicitHeight, addButton.implicitHeight)

    GuardianAddPatternFieldModel {
        id: field
        onAdd: text => root.add(text)
    }

    TextField {
        id: input
        objectName: "patternInput"
        anchors.left: parent.left
        anchors.right: addButton.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        placeholderText: Texts.text.guardianPatternPlaceholder
        placeholderTextColor: Tint.faded(SystemColors.secondaryLabel, 0.7)
        text: field.inputText
        onTextEdited: field.inputText = text
        onAccepted: field.commit()
        font.pointSize: LiquidGlassTypography.size(11)
        color: SystemColors.primaryLabel
        selectionColor: DashboardPalette.accent
        leftPadding: 8
        rightPadding: 8
        topPadding: 5
        bottomPadding: 5
        background: Rectangle {
            radius: 6
            color: Qt.rgba(1, 1, 1, 0.06)
            border.width: 0.8
            border.color: input.activeFocus ? Tint.faded(SystemColors.cyan, 0.5) : Qt.rgba(1, 1, 1, 0.1)
        }
    }

    PlainButton {
        id: addButton
        objectName: "patternAddButton"
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        enabled: field.canCommit
        onClicked: field.commit()
        SymbolIcon {
            name: "plus.circle.fill"
            size: 18
            color: field.canCommit ? Tint.faded(SystemColors.cyan, 0.85)
                                   : Tint.faded(SystemColors.secondaryLabel, 0.4)
        }
    }
}
