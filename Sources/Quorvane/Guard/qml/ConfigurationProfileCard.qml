import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// One configuration profile the audit finds suspicious, outlined in red: its name with the
// severity (red whatever it is), its identifier and organisation, then one line per reason.
// Everything from the profile is plain text.
GuardCard {
    id: root
    /// The presenter's card.
    property privacyHubProfileCard card

    readonly property color red: SystemColors.red
    objectName: "profileCard"
    Layout.fillWidth: true
    radius: 9
    padding: 8
    border.color: Qt.rgba(red.r, red.g, red.b, 0.4)

    RowLayout {
        spacing: 8
        Item {
            Layout.alignment: Qt.AlignVCenter
            implicitWidth: 16
            implicitHeight: 16
            SymbolIcon {
                anchors.centerIn: parent
                name: "exclamationmark.triangle.fill"
                size: 12
                color: root.red
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            RowLayout {
                Layout.fillWidth: true
                spacing: 4
                Text {
                    objectName: "profileName"
                    Layout.fillWidth: true
                    Layout.maximumWidth: Math.ceil(implicitWidth)
                    text: root.card.profileName
                    textFormat: Text.PlainText
                    maximumLineCount: 1
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(10)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                    FullTextToolTip {}
                }
                HubSeverityBadge {
                    objectName: "profileSeverity"
                    badge: root.card.severity
                }
                Item { Layout.fillWidth: true }
            }
            Text {
                objectName: "profileIdentifier"
                Layout.fillWidth: true
                text: root.card.identifierLine
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                font.pointSize: LiquidGlassTypography.size(8.5)
                color: SystemColors.secondaryLabel
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                visible: reasonLines.count > 0
                Repeater {
                    id: reasonLines
                    model: root.card.reasons
                    delegate: Text {
                        required property string modelData
                        objectName: "profileReason"
                        width: parent ? parent.width : 0
                        text: modelData
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.pointSize: LiquidGlassTypography.size(8.5)
                        color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.9)
                    }
                }
            }
        }
    }
}
