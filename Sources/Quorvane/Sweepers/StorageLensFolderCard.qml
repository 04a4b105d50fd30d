import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The folder drilled into: its title and total, then its items largest first, the loading
// line while it is listed, or the empty line.
Item {
    id: card
    property StorageLensScreenModel lens

    implicitHeight: content.implicitHeight + 20

    GlassCard {
        anchors.fill: parent
        cornerRadius: 12
        Item {}
    }

    ColumnLayout {
        id: content
        x: 10
        y: 10
        width: card.width - 20
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "folderTitle"
                Layout.fillWidth: true
                text: card.lens.currentTitle
                elide: Text.ElideMiddle
                font.pointSize: LiquidGlassTypography.size(12.5)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            Text {
                objectName: "folderTotal"
                text: card.lens.folder.folderTotalText
                font.pointSize: LiquidGlassTypography.size(11.5)
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
        }

        ColumnLayout {
            objectName: "folderLoading"
            visible: card.lens.folder.isDrillingDown
            Layout.fillWidth: true
            Layout.minimumHeight: 120
            spacing: 8
            Item { Layout.fillHeight: true }
            SmallSpinner { Layout.alignment: Qt.AlignHCenter }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: Texts.text.storageLensScanningFolder
                font.pointSize: LiquidGlassTypography.size(11)
                color: SystemColors.secondaryLabel
            }
            Item { Layout.fillHeight: true }
        }

        ListView {
            id: items
            objectName: "folderItems"
            visible: !card.lens.folder.isDrillingDown && card.lens.folder.folderItems.count > 0
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? Math.min(contentHeight + 4, 280) : 0
            clip: true
            spacing: 6
            topMargin: 2
            bottomMargin: 2
            boundsBehavior: Flickable.StopAtBounds
            model: card.lens.folder.folderItems
            ScrollBar.vertical: ScrollBar { policy: items.contentHeight + 4 > items.height ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded }
            delegate: StorageLensItemRow {
                width: ListView.view.width
                parentTotal: card.lens.folder.folderTotalBytes // qmllint disable unqualified
                lens: card.lens // qmllint disable unqualified
            }
        }

        Text {
            objectName: "folderEmpty"
            visible: !card.lens.folder.isDrillingDown && card.lens.folder.folderItems.count === 0
            Layout.fillWidth: true
            Layout.minimumHeight: 80
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: Texts.text.storageLensFolderEmptySmall
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
    }
}
