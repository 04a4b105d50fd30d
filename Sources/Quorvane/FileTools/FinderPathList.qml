import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The paths a confirmation names, one a line, their heads elided, scrolling past 120 points.
ListView {
    id: root
    property list<string> paths: []

    objectName: "confirmationPaths"
    Layout.preferredHeight: Math.min(contentHeight, 120)
    implicitHeight: Math.min(contentHeight, 120)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: root.paths
    delegate: Text {
        required property string modelData
        // A path on this disk, as long as its owner made it.
        readonly property bool elidable: true
        width: ListView.view.width
        text: modelData
        elide: Text.ElideLeft
        maximumLineCount: 1
        font.pointSize: LiquidGlassTypography.size(10)
        color: SystemColors.secondaryLabel
    }
}
