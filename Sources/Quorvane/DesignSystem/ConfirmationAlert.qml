import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem

// A question over the screen that holds it: the screen dims and takes no clicks, and a panel
// in its middle asks with a title, a message, optional details (the alert's children) and two
// buttons, cancel and confirm. Fills its parent; shown while `visible`. Either button closes
// it through the host, which hides it on `confirmed` and `cancelled`.
Item {
    id: root
    property string title
    property string message
    property string confirmText
    property string cancelText
    /// The confirm button is red: it destroys something for good.
    property bool destructive: true
    /// Extra content between the message and the buttons.
    default property alias details: detailsHolder.data
    /// The panel's height, for hosts that must be at least that tall.
    readonly property real panelHeight: panel.implicitHeight

    signal confirmed()
    signal cancelled()

    anchors.fill: parent
    z: 100

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(0, 0, 0, 0.55)
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: panel
        anchors.centerIn: parent
        width: Math.min(root.width - 32, 360)
        implicitHeight: column.implicitHeight + 32
        height: implicitHeight
        radius: 12
        color: Qt.rgba(0.17, 0.17, 0.18, 0.98)
        border.width: 0.5
        border.color: Qt.rgba(1, 1, 1, 0.16)

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: panel.width - 32
            spacing: 10

            Text {
                objectName: "alertTitle"
                Layout.fillWidth: true
                text: root.title
                // Titles may name a file too.
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(13)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "alertMessage"
                Layout.fillWidth: true
                visible: text.length > 0
                text: root.message
                // Messages carry names read from disk.
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            ColumnLayout {
                id: detailsHolder
                Layout.fillWidth: true
                visible: children.length > 0
                spacing: 4
            }
            RowLayout {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 8

                AlertButton {
                    objectName: "alertCancel"
                    text: root.cancelText
                    fill: Qt.rgba(1, 1, 1, 0.1)
                    textColor: SystemColors.primaryLabel
                    onClicked: root.cancelled()
                }
                AlertButton {
                    objectName: "alertConfirm"
                    text: root.confirmText
                    fill: root.destructive ? SystemColors.red : DashboardPalette.accent
                    textColor: "white"
                    onClicked: root.confirmed()
                }
            }
        }
    }

    component AlertButton: Rectangle {
        id: button
        property string text
        property color fill
        property color textColor
        signal clicked()

        // Each button wants its title's width, so a long confirm beside a short cancel stays
        // whole; a title that still does not fit shrinks to 10 pt, then is cut with a tooltip.
        Layout.fillWidth: true
        Layout.preferredWidth: Math.ceil(naturalTitle.advanceWidth) + 16
        implicitHeight: label.implicitHeight + 12
        radius: 7
        color: mouse.containsMouse ? Qt.lighter(fill, 1.15) : fill

        Text {
            id: label
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            text: button.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(DesignGeometry.labelFit(text, width, 11.5, Font.DemiBold).points)
            font.weight: Font.DemiBold
            color: button.textColor
            FullTextToolTip {}
        }
        TextMetrics {
            id: naturalTitle
            text: button.text
            font.pointSize: LiquidGlassTypography.size(11.5)
            font.weight: Font.DemiBold
        }
        MouseArea {
            id: mouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: button.clicked()
        }
    }
}
