import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The hub's messengers tab: the chat applications holding cache, largest first, all
// selected; after a confirmation the chosen caches are emptied while message stores,
// databases, settings and sign-in files stay. Its texts are fixed Polish texts. Showing it
// scans.
Item {
    id: root
    /// The tab's state; a new one with every screen.
    property MessengersCacheScreenModel model: MessengersCacheScreenModel {}

    objectName: "messengersCacheView"
    implicitWidth: 480
    implicitHeight: 460

    Component.onCompleted: model.scanMessengers()

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.03)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        MediaSweeperHeader {
            symbol: "bubble.left.and.bubble.right.fill"
            tint: SystemColors.indigo
            title: Texts.text.messengersTitle
            subtitle: Texts.text.messengersSubtitle
            refreshEnabled: !root.model.isLoading
            onRefresh: root.model.scanMessengers()

            PlainButton {
                objectName: "cleanButton"
                visible: root.model.totalBytesToClean > 0
                onClicked: root.model.askToClean()
                Rectangle {
                    implicitWidth: cleanRow.implicitWidth + 20
                    implicitHeight: cleanRow.implicitHeight + 10
                    radius: 6
                    color: SystemColors.indigo
                    Row {
                        id: cleanRow
                        anchors.centerIn: parent
                        spacing: 4
                        SymbolIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "sparkles"
                            size: 11
                            color: "white"
                        }
                        Text {
                            objectName: "cleanButtonTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.model.cleanButtonTitle
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.DemiBold
                            color: "white"
                        }
                    }
                }
            }
        }

        Divider {
            Layout.fillWidth: true
            color: Qt.rgba(1, 1, 1, 0.15)
        }

        SweeperStateView {
            objectName: "messengersLoading"
            visible: root.model.isLoading
            loading: true
            text: Texts.text.messengersScanning
        }

        SweeperStateView {
            objectName: "messengersEmpty"
            visible: !root.model.isLoading && !root.model.hasApps
            text: Texts.text.messengersEmptyTitle
            message: Texts.text.messengersEmptyMessage
        }

        ColumnLayout {
            objectName: "messengersList"
            visible: !root.model.isLoading && root.model.hasApps
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            SweeperResultBanner {
                objectName: "messengersBanner"
                message: root.model.statusMessage
                isError: root.model.statusIsError
            }

            SweeperSelectAllRow {
                countText: root.model.countText
                toggleTitle: root.model.selectAllTitle
                toggleSymbol: root.model.selectAllSymbol
                tint: SystemColors.indigo
                onToggled: root.model.toggleAll()
            }

            ListView {
                id: rows
                objectName: "messengerRows"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight + bottomMargin, 280)
                clip: true
                spacing: 8
                bottomMargin: 14
                boundsBehavior: Flickable.StopAtBounds
                model: root.model.rows
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string messengerId
                    required property string appName
                    required property string description
                    required property string icon
                    required property string sizeText
                    required property int sizeTone
                    required property bool isSelected
                    objectName: "messengerRow_" + messengerId
                    x: 14
                    width: rows.width - 28 // qmllint disable unqualified
                    implicitHeight: rowContent.implicitHeight + 20
                    radius: 8
                    color: Qt.rgba(1, 1, 1, 0.025)

                    RowLayout {
                        id: rowContent
                        x: 10
                        y: 10
                        width: row.width - 20
                        spacing: 12
                        SweeperSelectionButton {
                            selected: row.isSelected
                            tint: SystemColors.indigo
                            onClicked: root.model.toggleSelected(row.index) // qmllint disable unqualified
                        }
                        Rectangle {
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: Colors.withAlpha(SystemColors.indigo, 0.15)
                            SymbolIcon {
                                anchors.centerIn: parent
                                name: row.icon
                                size: 14
                                color: SystemColors.indigo
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.appName
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(13)
                                font.weight: Font.Bold
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.description
                                wrapMode: Text.Wrap
                                maximumLineCount: 3
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(10)
                                color: SystemColors.secondaryLabel
                            }
                        }
                        SweeperSizeBadge {
                            objectName: "sizeBadge"
                            text: row.sizeText
                            tone: row.sizeTone
                            normalColor: SystemColors.indigo
                        }
                    }
                }
            }
            Item { Layout.fillHeight: true }
        }
    }

    ConfirmationAlert {
        objectName: "cleanConfirmation"
        visible: root.model.showConfirmAlert
        title: Texts.text.messengersCleanConfirmTitle
        message: root.model.confirmationMessage
        confirmText: Texts.text.messengersCleanConfirmAction
        cancelText: Texts.text.confirmationCancel
        onConfirmed: root.model.cleanSelected()
        onCancelled: root.model.dismissConfirmation()
    }
}
