import QtQuick
import Zelvix
import Zelvix.DesignSystem

// A severity as the hub's badges show it, the badge its section's presenter made: its name in
// bold red on a capsule of red at 15 %, whatever the severity.
HubCapsuleText {
    id: root
    property privacyHubSeverity badge

    text: badge.text
    textColor: badge.color
    textSize: 7.5
    weight: Font.Bold
    fill: Qt.rgba(badge.color.r, badge.color.g, badge.color.b, 0.15)
}
