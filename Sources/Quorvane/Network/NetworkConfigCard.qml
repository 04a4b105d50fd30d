import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// The gateway and name-server card: the active interface, the default gateway and the
// configured name servers.
NetworkCardFrame {
    id: root
    property string interfaceText
    property string gatewayText
    property string dnsServersText

    spacing: 6

    Text {
        text: Texts.text.networkDoctorConfigTitle
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.Bold
        color: SystemColors.primaryLabel
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        ConfigLabel { text: Texts.text.networkDoctorConfigInterface }
        ConfigValue {
            objectName: "activeInterface"
            text: root.interfaceText
        }
        Item { Layout.fillWidth: true }
        ConfigLabel { text: Texts.text.networkDoctorConfigGateway }
        ConfigValue {
            objectName: "defaultGateway"
            text: root.gatewayText
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 4
        ConfigLabel { text: Texts.text.networkDoctorConfigDNS }
        ConfigValue {
            objectName: "dnsServers"
            Layout.fillWidth: true
            text: root.dnsServersText
        }
    }

    component ConfigLabel: Text {
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.secondaryLabel
    }
    component ConfigValue: Text {
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font.family: "monospace"
        font.pointSize: LiquidGlassTypography.size(9.5)
        color: SystemColors.primaryLabel
    }
}
