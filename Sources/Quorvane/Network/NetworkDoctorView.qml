import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The network doctor: ping gauges, the Wi-Fi link, the resolver benchmark, the gateway and
// name servers, and the three one-click repairs. A new diagnosis runs each time the screen is
// shown and on request. Its texts are fixed Polish texts.
Rectangle {
    id: root
    /// The screen's state; a new one with every screen.
    property NetworkDoctorScreenModel model: NetworkDoctorScreenModel {}
    /// What a gauge shows while there is no report.
    property pingGaugeContent noGauge
    /// The tallest the report's scroll area grows.
    readonly property real contentMaximumHeight: 330

    // The platform's window background colour.
    readonly property color windowBackground: Qt.rgba(0.196, 0.196, 0.196, 1)

    Layout.fillWidth: true
    implicitWidth: 460
    implicitHeight: layout.implicitHeight
    radius: 12
    color: Colors.withAlpha(windowBackground, 0.95)

    /// The window was closed since the last diagnosis began.
    property bool windowClosed: false

    Component.onCompleted: root.model.refreshReport()
    // Opening the window again counts as showing the screen again; the window's first
    // showing does not, the screen's creation has asked already.
    Connections {
        target: root.Window.window
        function onVisibleChanged() {
            if (!root.Window.window.visible) {
                root.windowClosed = true
            } else if (root.windowClosed) {
                root.windowClosed = false
                root.model.refreshReport()
            }
        }
    }

    ColumnLayout {
        id: layout
        width: root.width
        spacing: 0

        // Header.
        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 12
            spacing: 10
            SymbolIcon {
                name: "antenna.radiowaves.left.and.right"
                size: 18
                color: SystemColors.green
            }
            ColumnLayout {
                // The title stays whole; with a message beside it, the subtitle wraps under the
                // title and the message takes what is left.
                Layout.fillWidth: !message.visible
                Layout.preferredWidth: message.visible ? title.implicitWidth : -1
                Layout.minimumWidth: title.implicitWidth
                spacing: 2
                Text {
                    id: title
                    Layout.fillWidth: true
                    text: Texts.text.networkDoctorTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(15)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.networkDoctorSubtitle
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    color: SystemColors.secondaryLabel
                }
            }
            Text {
                id: message
                objectName: "actionMessage"
                visible: root.model.actionMessage.length > 0
                Layout.fillWidth: true
                Layout.minimumWidth: 60
                horizontalAlignment: Text.AlignRight
                text: root.model.actionMessage
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(9.5)
                font.weight: Font.DemiBold
                color: root.model.actionMessageColor
            }
            Rectangle {
                objectName: "refreshButton"
                readonly property bool enabledNow: !root.model.isLoading
                implicitWidth: 24
                implicitHeight: 24
                radius: 12
                color: Colors.withAlpha(SystemColors.primaryLabel, 0.06)
                opacity: enabledNow ? 1 : 0.4
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "arrow.clockwise"
                    size: 10.5
                    color: SystemColors.primaryLabel
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: parent.enabledNow
                    cursorShape: Qt.PointingHandCursor
                    onClicked: root.model.refreshReport()
                }
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Colors.withAlpha(SystemColors.primaryLabel, 0.15)
        }

        // While a diagnosis runs.
        ColumnLayout {
            objectName: "loadingView"
            visible: root.model.isLoading
            Layout.fillWidth: true
            Layout.topMargin: 36
            Layout.bottomMargin: 36
            spacing: 12
            SmallSpinner {
                Layout.alignment: Qt.AlignHCenter
                scale: 1.2
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.networkDoctorRunning
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
        }

        // The report.
        Flickable {
            id: scroller
            objectName: "reportView"
            visible: !root.model.isLoading && root.model.hasReport
            Layout.fillWidth: true
            Layout.preferredHeight: Math.min(sections.implicitHeight + 24, root.contentMaximumHeight)
            clip: true
            contentWidth: width
            contentHeight: sections.implicitHeight + 24
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                policy: scroller.contentHeight > scroller.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            ColumnLayout {
                id: sections
                x: 12
                y: 12
                width: scroller.width - 24
                spacing: 10

                RowLayout {
                    objectName: "pingGauges"
                    Layout.fillWidth: true
                    spacing: 8
                    // A fixed set of cards that take each report's values: a layout must not
                    // lose and regain its items with every report.
                    Repeater {
                        model: 3
                        delegate: PingGaugeCard {
                            required property int index
                            readonly property pingGaugeContent gauge: index < root.model.gauges.length ? root.model.gauges[index] : root.noGauge  // qmllint disable unqualified
                            objectName: "pingGauge" + index
                            title: gauge.title
                            host: gauge.host
                            latencyText: gauge.latencyText
                            latencyColor: gauge.latencyColor
                            accent: gauge.accent
                        }
                    }
                }

                WiFiDetailsCard {
                    objectName: "wifiCard"
                    wifi: root.model.wifi
                }

                DNSBenchmarkCard {
                    objectName: "dnsBenchmarkCard"
                    rows: root.model.benchmarkRows
                    fastestText: root.model.fastestText
                }

                NetworkConfigCard {
                    objectName: "networkConfigCard"
                    interfaceText: root.model.interfaceText
                    gatewayText: root.model.gatewayText
                    dnsServersText: root.model.dnsServersText
                }

                // The repairs.
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Text {
                        text: Texts.text.networkDoctorToolsTitle
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.Bold
                        color: SystemColors.primaryLabel
                    }
                    // A positioner, not a layout: the buttons are answered afresh with every
                    // report and language, and Qt 6.4's layouts read a button the Repeater has
                    // freed (a crash under X11). They share the row equally.
                    Row {
                        id: fixes
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            id: fixRepeater
                            model: root.model.fixButtons
                            delegate: FixButton {
                                required property fixButtonContent modelData
                                required property int index
                                objectName: "fixButton" + modelData.fix
                                width: DesignGeometry.equalRowShare(fixes.width, fixes.spacing, fixRepeater.count, index)  // qmllint disable unqualified
                                title: modelData.title
                                icon: modelData.icon
                                helpText: modelData.helpText
                                onClicked: root.model.runFix(modelData.fix)  // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }
}
