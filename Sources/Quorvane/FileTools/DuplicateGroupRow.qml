import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors
import "qrc:/zelvix/qml/Cleanup"

// One group of identical files: the kind's symbol, one copy's size and the number of files,
// then a row per file. The ticked file stays ("Original"), the others go ("Copy"); a click on
// a file keeps it instead. Each row reveals, opens or previews its file.
Rectangle {
    id: root
    property string symbol
    property string sizeText
    property string countText
    property list<duplicateFileItem> files
    property string keptFileId
    signal keep(string fileId)
    signal reveal(string fileId)
    signal open(string fileId)
    signal preview(string fileId)

    implicitHeight: column.implicitHeight + 16
    radius: 10
    color: "transparent"
    border.width: 1
    border.color: DashboardPalette.cardStroke

    ColumnLayout {
        id: column
        x: 8
        y: 8
        width: root.width - 16
        spacing: 5

        RowLayout {
            spacing: 6
            SymbolIcon { name: root.symbol || "ellipsis.circle"; size: 11; color: DashboardPalette.accent }
            Text {
                text: root.sizeText
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: SystemColors.primaryLabel
            }
            Text {
                text: root.countText
                font.pointSize: LiquidGlassTypography.size(10.5)
                color: SystemColors.secondaryLabel
            }
        }

        // The files change with every keep and every scan: a positioner holds them, since Qt
        // 6.4's layouts read a row the Repeater has freed (a crash under X11). Each row keeps
        // 1 px above and below it.
        Column {
            Layout.fillWidth: true
            topPadding: 1
            bottomPadding: 1
            spacing: 7
            Repeater {
                model: root.files
                delegate: RowLayout {
                    id: fileRow
                    required property duplicateFileItem modelData
                    required property int index
                    readonly property bool kept: fileRow.modelData.fileId === root.keptFileId  // qmllint disable unqualified
                    objectName: "fileRow_" + index
                    width: parent ? parent.width : 0
                    spacing: 6

                    PlainButton {
                        objectName: "keepButton"
                        Layout.fillWidth: true
                        onClicked: root.keep(fileRow.modelData.fileId)  // qmllint disable unqualified
                        RowLayout {
                            spacing: 6
                            SymbolIcon {
                                name: fileRow.kept ? "checkmark.circle.fill" : "circle"
                                size: 11
                                color: fileRow.kept ? SystemColors.green : SystemColors.secondaryLabel
                            }
                            Text {
                                objectName: "filePath"
                                // A path on this disk, as long as its owner made it.
                                readonly property bool elidable: true
                                Layout.fillWidth: true
                                text: fileRow.modelData.displayPath
                                elide: Text.ElideLeft
                                maximumLineCount: 1
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                color: fileRow.kept ? SystemColors.primaryLabel : SystemColors.secondaryLabel
                            }
                            Rectangle {
                                readonly property color tint: fileRow.kept ? SystemColors.green : SystemColors.orange
                                implicitWidth: badge.implicitWidth + 10
                                implicitHeight: badge.implicitHeight + 4
                                radius: height / 2
                                color: Colors.withAlpha(tint, fileRow.kept ? 0.18 : 0.15)
                                Text {
                                    id: badge
                                    objectName: "fileBadge"
                                    anchors.centerIn: parent
                                    text: fileRow.kept ? Texts.text.duplicatesOriginalBadge : Texts.text.duplicatesCopyBadge
                                    font.pointSize: LiquidGlassTypography.size(8)
                                    font.weight: Font.Bold
                                    color: parent.tint
                                }
                            }
                        }
                    }
                    Item { Layout.minimumWidth: 4 }
                    FileActionButtons {
                        onReveal: root.reveal(fileRow.modelData.fileId)  // qmllint disable unqualified
                        onOpen: root.open(fileRow.modelData.fileId)  // qmllint disable unqualified
                        onPreview: root.preview(fileRow.modelData.fileId)  // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
