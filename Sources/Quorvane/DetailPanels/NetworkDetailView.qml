import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The network page of the detail flyout: live rates with their history from the dashboard
// state, the address, gateway, resolvers and a refreshable ping, the connection-quality test,
// and the listening sockets with a search. What it fetches and shows is
// `NetworkDetailViewModel.content`; the page runs no timer.
Column {
    id: root
    /// The dashboard state: `network` and `networkHistory`; may be null.
    property DashboardState viewModel
    property int kind  // the page's DetailPanelKinds.DetailPanelKind
    property NetworkDetailViewModel model: NetworkDetailViewModel {}

    readonly property networkPageContent c: { Texts.language; return model.content }
    /// What the page reads while there is no state: no sample (a default value is not `available`).
    property dashboardNetwork noSample
    readonly property networkRates rates: { Texts.language; return model.throughput(viewModel ? viewModel.network : noSample) }
    readonly property bool hasRates: rates.hasRates

    spacing: 16
    Component.onCompleted: model.appear()

    component Card: GlassInset {
        width: parent ? parent.width : 0
        cornerRadius: 12
    }
    component RefreshButton: PlainButton {
        implicitWidth: 16
        implicitHeight: 16
        opacity: enabled ? 1 : 0.4
        SymbolIcon { name: "arrow.clockwise"; size: 11; color: SystemColors.secondaryLabel }
    }
    component InfoRow: RowLayout {
        property string title
        property string value
        spacing: 6
        Text {
            text: parent.title
            font.pointSize: LiquidGlassTypography.size(12)
            color: SystemColors.secondaryLabel
        }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
        Text {
            objectName: "value"
            Layout.maximumWidth: parent.width * 0.7
            text: parent.value
            elide: Text.ElideLeft
            maximumLineCount: 1
            font.pointSize: LiquidGlassTypography.size(12)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
    }

    // One figure of the speed test's result: a symbol and label over the value.
    component SpeedTile: Rectangle {
        id: speedTile
        property string symbol
        property color tint
        property string label
        property string value
        width: ((parent ? parent.width : 0) - 8) / 2
        height: tile.implicitHeight + 16
        radius: 8
        color: Qt.rgba(1, 1, 1, 0.04)
        Column {
            id: tile
            x: 8
            y: 8
            width: parent.width - 16
            spacing: 4
            Row {
                spacing: 4
                SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: speedTile.symbol; size: 11; color: speedTile.tint }
                Text {
                    text: speedTile.label
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    color: SystemColors.secondaryLabel
                }
            }
            Text {
                objectName: "speedValue"
                text: speedTile.value
                font.pointSize: LiquidGlassTypography.size(16)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
        }
    }

    DetailPanelHeader {
        objectName: "networkHeader"
        width: root.width
        title: Texts.text.networkTitle
        icon: "network"
        iconTint: DashboardPalette.accent
    }

    Text {
        objectName: "ratesCalculating"
        visible: !root.hasRates
        text: Texts.text.calculating
        font.pointSize: LiquidGlassTypography.size(12.5)
        color: SystemColors.secondaryLabel
    }

    Card {
        objectName: "rateChart"
        visible: root.hasRates
        GradientAreaChart {
            // Drawn in when the page opens; each sample after that is drawn once.
            drawsInOnChange: false
            implicitHeight: 92
            chartData: root.viewModel ? root.viewModel.networkHistory : []
            accent: DashboardPalette.accent
            animateOnAppear: true
        }
    }

    Row {
        objectName: "rateCards"
        visible: root.hasRates
        width: root.width
        spacing: 10
        readonly property real cardWidth: (width - spacing) / 2
        readonly property real cardHeight: Math.max(uploadCard.implicitHeight, downloadCard.implicitHeight)
        InsightCard {
            id: uploadCard
            objectName: "uploadCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: "arrow.up"
            title: Texts.text.networkUpload
            value: root.hasRates ? root.rates.upload : ""
            caption: Texts.text.networkUploadCaption
            level: InsightCardLevels.Good
        }
        InsightCard {
            id: downloadCard
            objectName: "downloadCard"
            width: parent.cardWidth
            height: parent.cardHeight
            icon: "arrow.down"
            title: Texts.text.networkDownload
            value: root.hasRates ? root.rates.download : ""
            caption: Texts.text.networkDownloadCaption
            level: InsightCardLevels.Good
        }
    }

    Card {
        objectName: "networkInfo"
        Column {
            spacing: 8
            InfoRow { objectName: "localIPRow"; width: parent.width; title: Texts.text.networkLocalIPTitle; value: root.c.localIP }
            InfoRow { objectName: "gatewayRow"; width: parent.width; title: Texts.text.networkGatewayTitle; value: root.c.gateway }
            InfoRow { objectName: "dnsRow"; width: parent.width; title: Texts.text.networkDNSTitle; value: root.c.dns }
            RowLayout {
                objectName: "pingRow"
                width: parent.width
                spacing: 6
                Text {
                    text: Texts.text.networkPingTitle
                    font.pointSize: LiquidGlassTypography.size(12)
                    color: SystemColors.secondaryLabel
                }
                Item { Layout.fillWidth: true; Layout.minimumWidth: 6 }
                SmallSpinner { visible: root.c.isPinging; implicitWidth: 12; implicitHeight: 12 }
                Text {
                    objectName: "pingValue"
                    visible: !root.c.isPinging
                    text: root.c.pingText
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: root.c.hasPing ? Font.DemiBold : Font.Normal
                    color: root.c.hasPing ? SystemColors.primaryLabel : SystemColors.secondaryLabel
                }
                RefreshButton {
                    objectName: "pingRefresh"
                    enabled: !root.c.isPinging
                    onClicked: root.model.refreshPing()
                }
            }
        }
    }

    Card {
        objectName: "speedTest"
        Column {
            id: speed
            spacing: 8
            RowLayout {
                width: speed.width
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.networkSpeedTestTitle
                    // Long translations take a second line beside the button.
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                SmallSpinner { visible: root.c.isTesting; implicitWidth: 12; implicitHeight: 12 }
                Text {
                    objectName: "testingLabel"
                    visible: root.c.isTesting
                    text: Texts.text.networkSpeedTestTesting
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
                PlainButton {
                    objectName: "testSpeedButton"
                    visible: !root.c.isTesting && root.c.isAvailable
                    onClicked: root.model.runSpeedTest()
                    Rectangle {
                        implicitWidth: testRow.implicitWidth + 20
                        implicitHeight: testRow.implicitHeight + 8
                        radius: height / 2
                        color: Qt.rgba(1, 1, 1, 0.95)
                        Row {
                            id: testRow
                            anchors.centerIn: parent
                            spacing: 4
                            SymbolIcon { anchors.verticalCenter: parent.verticalCenter; name: "bolt.fill"; size: 10; color: Qt.rgba(0, 0, 0, 0.85) }
                            Text {
                                text: Texts.text.networkSpeedTestRun
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.DemiBold
                                color: Qt.rgba(0, 0, 0, 0.85)
                            }
                        }
                    }
                }
            }
            Row {
                objectName: "speedTiles"
                visible: root.c.hasResult
                width: speed.width
                spacing: 8
                SpeedTile {
                    symbol: "arrow.down.circle.fill"
                    tint: DashboardPalette.accent
                    label: Texts.text.networkSpeedDownload
                    value: root.c.downloadText || ""
                }
                SpeedTile {
                    symbol: "arrow.up.circle.fill"
                    tint: SystemColors.green
                    label: Texts.text.networkSpeedUpload
                    value: root.c.uploadText || ""
                }
            }
            Rectangle {
                objectName: "responsivenessRow"
                visible: root.c.hasResult
                width: speed.width
                height: rpmRow.implicitHeight + 12
                radius: 8
                color: Qt.rgba(1, 1, 1, 0.03)
                RowLayout {
                    id: rpmRow
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon { name: "gauge.with.dots.needle.bottom.50percent"; size: 11; color: SystemColors.orange }
                    Text {
                        Layout.fillWidth: true
                        text: Texts.text.networkSpeedResponsiveness
                        elide: Text.ElideRight
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.secondaryLabel
                    }
                    Text {
                        objectName: "responsivenessValue"
                        text: root.c.responsivenessText || ""
                        font.pointSize: LiquidGlassTypography.size(11)
                        font.weight: Font.DemiBold
                        color: SystemColors.primaryLabel
                    }
                }
            }
            Text {
                objectName: "speedError"
                visible: !root.c.hasResult && root.c.errorText.length > 0
                width: speed.width
                text: root.c.errorText
                wrapMode: Text.Wrap
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
        }
    }

    Card {
        objectName: "listeningPorts"
        Column {
            id: ports
            spacing: 10
            RowLayout {
                width: ports.width
                spacing: 6
                Text {
                    Layout.fillWidth: true
                    text: Texts.text.networkListeningPortsTitle
                    elide: Text.ElideRight
                    font.pointSize: LiquidGlassTypography.size(12.5)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
                Text {
                    objectName: "portCount"
                    visible: root.c.showsPortCount
                    text: root.c.portCountText
                    font.pointSize: LiquidGlassTypography.size(11)
                    color: SystemColors.secondaryLabel
                }
                RefreshButton {
                    objectName: "portsRefresh"
                    enabled: !root.c.isLoadingPorts
                    onClicked: root.model.refreshPorts()
                }
            }
            Rectangle {
                width: ports.width
                height: searchRow.implicitHeight + 10
                radius: 7
                color: Qt.rgba(1, 1, 1, 0.06)
                border.width: 0.5
                border.color: Qt.rgba(1, 1, 1, 0.12)
                RowLayout {
                    id: searchRow
                    x: 8
                    width: parent.width - 16
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 6
                    SymbolIcon { name: "magnifyingglass"; size: 10.5; color: SystemColors.secondaryLabel }
                    TextInput {
                        id: portSearch
                        objectName: "portSearchField"
                        Layout.fillWidth: true
                        text: root.model.portSearchQuery
                        onTextEdited: root.model.portSearchQuery = text
                        clip: true
                        selectByMouse: true
                        font.pointSize: LiquidGlassTypography.size(11)
                        color: SystemColors.primaryLabel
                        selectionColor: DashboardPalette.accent
                        Text {
                            anchors.fill: parent
                            visible: portSearch.text.length === 0
                            text: Texts.text.networkSearchPortsPlaceholder
                            elide: Text.ElideRight
                            font: portSearch.font
                            color: SystemColors.secondaryLabel
                            verticalAlignment: Text.AlignVCenter
                        }
                    }
                    PlainButton {
                        objectName: "portSearchClear"
                        visible: root.model.portSearchQuery.length > 0
                        onClicked: root.model.portSearchQuery = ""
                        SymbolIcon { name: "xmark.circle.fill"; size: 10; color: SystemColors.secondaryLabel }
                    }
                }
            }
            SmallSpinner {
                visible: root.c.isLoadingPorts
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Text {
                objectName: "portsUnavailable"
                visible: !root.c.isLoadingPorts && root.c.portRows.length === 0
                width: ports.width
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.unavailable
                font.pointSize: LiquidGlassTypography.size(11.5)
                color: SystemColors.secondaryLabel
            }
            Column {
                visible: !root.c.isLoadingPorts
                width: ports.width
                spacing: 4
                Repeater {
                    objectName: "portRows"
                    model: root.c.portRows
                    delegate: Rectangle {
                        id: portItem
                        required property networkPortRow modelData
                        width: parent.width
                        height: portRow.implicitHeight + 8
                        radius: 6
                        color: Qt.rgba(1, 1, 1, 0.03)
                        RowLayout {
                            id: portRow
                            x: 6
                            width: parent.width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 6
                            Text {
                                Layout.preferredWidth: 48
                                text: portItem.modelData.port
                                font.family: "monospace"
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.Bold
                                color: DashboardPalette.accent
                            }
                            Text {
                                Layout.fillWidth: true
                                text: portItem.modelData.processName
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                Layout.maximumWidth: portItem.width * 0.35
                                text: portItem.modelData.address
                                elide: Text.ElideMiddle
                                maximumLineCount: 1
                                font.family: "monospace"
                                font.pointSize: LiquidGlassTypography.size(10)
                                color: SystemColors.secondaryLabel
                            }
                            Rectangle {
                                implicitWidth: protocolText.implicitWidth + 8
                                implicitHeight: protocolText.implicitHeight + 2
                                radius: height / 2
                                color: Qt.rgba(1, 1, 1, 0.08)
                                Text {
                                    id: protocolText
                                    anchors.centerIn: parent
                                    text: portItem.modelData.protocolName
                                    font.pointSize: LiquidGlassTypography.size(9)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
