import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The system caches card of the tools tab: what one press refreshes, the press itself (no
// confirmation) and the line it leaves. Its texts are fixed Polish texts.
SweeperCard {
    id: root
    /// The card's state; a new one with every card.
    property SystemCachesCleanerScreenModel model: SystemCachesCleanerScreenModel {}

    SweeperCardHeader {
        Layout.fillWidth: true
        symbol: "wand.and.stars"
        title: Texts.text.systemCachesTitle
        subtitle: Texts.text.systemCachesSubtitle
    }

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            CacheInfoPill {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "textformat"
                title: Texts.text.systemCachesFontsTitle
                subtitle: "fc-cache -r"
            }
            CacheInfoPill {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "eye.fill"
                title: Texts.text.systemCachesThumbnailsTitle
                subtitle: "~/.cache/thumbnails"
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            CacheInfoPill {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "app.dashed"
                title: Texts.text.systemCachesIcons
                // This system keeps no icon database that a refresh rebuilds.
                subtitle: Texts.text.notAvailableOnThisSystem
            }
            CacheInfoPill {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                icon: "network"
                title: Texts.text.systemCachesDNS
                subtitle: "resolvectl flush-caches"
            }
        }
    }

    PlainButton {
        objectName: "cacheRefreshButton"
        Layout.fillWidth: true
        enabled: !root.model.isCleaning
        onClicked: root.model.cleanAll()
        Rectangle {
            implicitHeight: label.implicitHeight + 13
            radius: height / 2
            color: "white"
            opacity: parent.enabled ? 1 : 0.5
            Row {
                id: label
                anchors.centerIn: parent
                spacing: 6
                SmallSpinner {
                    objectName: "cacheRefreshSpinner"
                    visible: root.model.isCleaning
                    anchors.verticalCenter: parent.verticalCenter
                    width: 12
                    height: 12
                    color: "black"
                }
                SymbolIcon {
                    visible: !root.model.isCleaning
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sparkles"
                    size: 10
                    color: "black"
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: Texts.text.systemCachesRunButton
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.Bold
                    color: "black"
                }
            }
        }
    }

    SweeperMessageLine {
        objectName: "cacheResultMessage"
        text: root.model.resultMessage
        color: SystemColors.green
    }
}
