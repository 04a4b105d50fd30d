import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem

// The Wi-Fi card: the network's name, the signal quality with the standard and link rate
// that are known, and the security and signal-to-noise row when there is something for it.
NetworkCardFrame {
    id: root
    /// The screen model's `wifi`.
    property wifiDetailsContent wifi

    RowLayout {
        Layout.fillWidth: true
        spacing: 6
        SymbolIcon {
            name: "wifi"
            size: 11
            color: SystemColors.green
        }
        Text {
            text: Texts.text.networkDoctorWiFiTitle
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Item { Layout.fillWidth: true }
        Text {
            objectName: "wifiSSID"
            visible: root.wifi.hasSSID
            Layout.maximumWidth: 150
            textFormat: Text.PlainText
            text: root.wifi.ssid
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(10)
            font.weight: Font.DemiBold
            color: SystemColors.green
        }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        LabelledValue {
            objectName: "wifiQuality"
            label: Texts.text.networkDoctorWiFiSignal
            value: root.wifi.quality
        }
        Item { Layout.fillWidth: true }
        LabelledValue {
            objectName: "wifiStandard"
            visible: root.wifi.hasStandard
            label: Texts.text.networkDoctorWiFiStandard
            value: root.wifi.standard
        }
        Item { Layout.fillWidth: true; visible: root.wifi.hasLinkRate }
        LabelledValue {
            objectName: "wifiLinkRate"
            visible: root.wifi.hasLinkRate
            label: Texts.text.networkDoctorWiFiLinkSpeed
            value: root.wifi.linkRate
            valueBold: true
            valueColor: SystemColors.cyan
        }
    }

    RowLayout {
        objectName: "wifiSecurityRow"
        visible: root.wifi.showsSecurityRow
        Layout.fillWidth: true
        spacing: 4
        SymbolIcon {
            visible: root.wifi.hasSecurity
            name: "lock.shield"
            size: 9
            color: SystemColors.secondaryLabel
        }
        Text {
            objectName: "wifiSecurity"
            visible: root.wifi.hasSecurity
            Layout.maximumWidth: 180
            textFormat: Text.PlainText
            text: root.wifi.security
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
        Item { Layout.fillWidth: true }
        SymbolIcon {
            visible: root.wifi.hasSNR
            name: "waveform.path.ecg"
            size: 9
            color: SystemColors.secondaryLabel
        }
        Text {
            objectName: "wifiSNR"
            visible: root.wifi.hasSNR
            text: root.wifi.snr
            font.pointSize: LiquidGlassTypography.size(9)
            color: SystemColors.secondaryLabel
        }
    }
}
