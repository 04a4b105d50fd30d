pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The space-hogs tab, scrolling without indicators: the explanation, the recoverable total, the
// last action's result (red for a failure), one card per zone and the promotion card. It starts
// no scan; the hub does.
Flickable {
    id: root
    /// The hub's view state (`DiskScanViewState`), set by the hub.
    property DiskScanViewState hub
    readonly property DiskHogInspector inspector: hub ? hub.hogInspector : null

    objectName: "spaceHogsContent"
    clip: true
    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        width: root.width
        spacing: 10

        Text {
            Layout.fillWidth: true
            text: Texts.text.spaceHogsSubtitle
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }

        Rectangle {
            objectName: "totalBanner"
            Layout.fillWidth: true
            visible: CleanupPresenter.showsTotalBanner(root.inspector ? root.inspector.totalHogBytes : 0)
            implicitHeight: totalRow.implicitHeight + 20
            radius: 10
            color: Qt.rgba(SystemColors.orange.r, SystemColors.orange.g, SystemColors.orange.b, 0.12)
            border.width: 1
            border.color: Qt.rgba(SystemColors.orange.r, SystemColors.orange.g, SystemColors.orange.b, 0.25)
            RowLayout {
                id: totalRow
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 8
                SymbolIcon {
                    name: "exclamationmark.triangle.fill"
                    size: 12
                    color: SystemColors.orange
                }
                Text {
                    Layout.fillWidth: true
                    text: Texts.format(Texts.text.spaceHogsTotalIdentified,
                                       [CleanupPresenter.bytes(root.inspector ? root.inspector.totalHogBytes : 0, Texts.language)])
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(12)
                    font.weight: Font.DemiBold
                    color: SystemColors.primaryLabel
                }
            }
        }

        ResultBanner {
            objectName: "actionBanner"
            Layout.maximumWidth: root.width
            visible: root.inspector !== null && root.inspector.hasActionMessage
            text: visible ? root.inspector.actionMessage : ""
            tint: root.inspector && root.inspector.actionWasError ? SystemColors.red : SystemColors.green
        }

        // A positioner holds the zone cards: they are answered afresh with every scan and
        // action, and Qt 6.4's layouts read a card the Repeater has freed (a crash under X11).
        Column {
            Layout.fillWidth: true
            visible: zones.count > 0
            spacing: column.spacing
            Repeater {
                id: zones
                model: root.inspector ? root.inspector.zones : []
                delegate: SpaceHogZoneCard {
                    required property spaceHogZoneRow modelData
                    objectName: "zone_" + modelData.id
                    width: parent ? parent.width : 0
                    zone: modelData
                    hub: root.hub
                }
            }
        }

        PellumoPromoView {
            Layout.topMargin: 4
            slot: "diskScan"
            subtitleKey: "pellumoSubtitle"
        }
    }
}
