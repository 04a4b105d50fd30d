import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The network section: the title with the connection count and the refresh (a spinner while
// the controller refreshes), the suspicious, listening and established counters over every
// connection, the first 30 connection cards (or the empty card), then the blocked hosts,
// which are read afresh each time the section shows. One card is expanded at a time (two
// sockets sharing an id expand together); the cards are kept by their place in the list.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    /// Where the blocker runs (a `HostBlockerConfiguration`); none means this machine.
    property HostBlockerConfiguration hostBlockerConfiguration: null
    /// The id of the expanded connection card; empty while every card is collapsed.
    property string expandedSocketID: ""
    readonly property privacyHubNetworkSection section: controller
        ? PrivacyHubPresenters.networkSection(controller.network.activeNetworkSockets, controller.network.isLoadingPrivacyNetwork)
        : PrivacyHubPresenters.networkSection(noSockets, false)
    /// What shows without a controller: no sockets.
    property guardNetworkSocketList noSockets
    readonly property alias blockedHosts: blocked

    objectName: "networkSection"
    spacing: 10

    BlockedHostsState {
        id: blocked
        objectName: "blockedHostsState"
        configuration: root.hostBlockerConfiguration
        onModuleMessage: (text) => root.controller.showMessage(text)
    }

    Component.onCompleted: blocked.loadBlockedHosts()

    RowLayout {
        Layout.fillWidth: true
        Text {
            objectName: "networkTitle"
            Layout.fillWidth: true
            text: root.section.title
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        HubScanButton {
            objectName: "networkRefresh"
            text: Texts.text.refresh
            loading: root.section.isLoading
            onClicked: root.controller.network.refreshPrivacyAndNetwork()
        }
    }

    Row {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: root.section.badges
            delegate: HubStatBadge {
                required property privacyHubStat modelData
                objectName: "networkBadge"
                icon: modelData.icon
                value: modelData.value
                label: modelData.label
                tint: modelData.color
            }
        }
    }

    Text {
        objectName: "networkNotExamined"
        Layout.fillWidth: true
        visible: root.section.hasNotExaminedText
        text: root.section.notExaminedText
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        font.pointSize: LiquidGlassTypography.size(8.5)
        color: SystemColors.orange
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: connectionCards.count > 0
        Repeater {
            id: connectionCards
            model: PrivacyHubConnectionCardRows { records: root.section.cards }
            delegate: NetworkConnectionCard {
                required property privacyHubConnectionCard record
                width: parent ? parent.width : 0
                card: record
                expanded: root.expandedSocketID.length > 0 && root.expandedSocketID === record.id // qmllint disable unqualified
                onToggleExpansion: root.expandedSocketID = // qmllint disable unqualified
                    PrivacyHubPresenters.toggledSocketExpansion(root.expandedSocketID, record.id)
                onBlock: (host) => blocked.blockHost(host)
                onReveal: (path) => root.controller.revealPath(path)
            }
        }
    }

    HubCleanCard {
        objectName: "networkEmptyCard"
        visible: root.section.cards.length === 0
        icon: "network.slash"
        iconColor: Qt.rgba(SystemColors.secondaryLabel.r, SystemColors.secondaryLabel.g,
                           SystemColors.secondaryLabel.b, 0.5)
        text: root.section.emptyText
    }

    Divider {
        Layout.fillWidth: true
        Layout.topMargin: 4
        color: Qt.rgba(1, 1, 1, 0.08)
    }

    BlockedHostsSection {
        Layout.fillWidth: true
        hosts: blocked
    }
}
