import QtQuick
import Zelvix
import Zelvix.DesignSystem

// A code-signature verdict as the hub's sections label it, the label their presenter made: its
// name in green for the three trusted verdicts and orange for the others, on a faint capsule;
// with `showsIcon` the seal symbol comes first. `tintOpacity` dims the colour for the cards
// that draw it lighter.
HubCapsuleText {
    id: root
    property bool showsIcon: false
    property real tintOpacity: 1
    property privacyHubSignature label

    text: label.text
    icon: showsIcon ? label.icon : ""
    textColor: Qt.rgba(label.color.r, label.color.g, label.color.b, tintOpacity)
    textSize: 8.5
    weight: Font.Medium
    horizontalPadding: 5
    verticalPadding: 2
}
