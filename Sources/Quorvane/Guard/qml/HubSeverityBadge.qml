import QtQuick
import Zelvix
import Zelvix.DesignSystem

// A severity (its case name) as the hub's badges show it: its Polish name in bold red on a
// capsule of red at 15 %, whatever the severity. A section whose presenter made the badge
// already sets `badge`.
HubCapsuleText {
    id: root
    property string severity
    property privacyHubSeverity badge: PrivacyHubPresenters.severityBadge(severity)

    text: badge.text
    textColor: badge.color
    textSize: 7.5
    weight: Font.Bold
    fill: Qt.rgba(badge.color.r, badge.color.g, badge.color.b, 0.15)
}
