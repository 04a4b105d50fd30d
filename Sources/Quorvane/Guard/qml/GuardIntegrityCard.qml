import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The overview's system integrity block: the header with the score and grade (a small
// spinner until the report comes), then the five protections with their on or off pills.
ColumnLayout {
    id: root
    /// `GuardPresenters.integrity`.
    property guardIntegrity integrity

    spacing: 8

    RowLayout {
        id: header
        Layout.fillWidth: true
        spacing: 6
        // The score sits beside the title while both show whole there; a longer score (the
        // probes this system cannot run, counted) takes the line below instead of the title's room.
        readonly property bool scoreBeside: DesignGeometry.badgeFitsBeside(
            width - 19, Math.ceil(title.implicitWidth), score.implicitWidth, 6, Math.ceil(title.implicitWidth))
        SymbolIcon {
            name: "lock.shield.fill"
            size: 13
            color: DashboardPalette.accent
        }
        Text {
            id: title
            Layout.fillWidth: true
            text: Texts.text.guardIntegrityTitle
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(13)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        SmallSpinner {
            objectName: "integritySpinner"
            visible: !root.integrity.present
            implicitWidth: 12
            implicitHeight: 12
        }
        Rectangle {
            id: score
            objectName: "integrityScore"
            parent: header.scoreBeside ? header : scoreLine
            visible: root.integrity.present
            implicitWidth: scoreRow.implicitWidth + 16
            implicitHeight: scoreRow.implicitHeight + 6
            radius: height / 2
            color: Qt.rgba(1, 1, 1, 0.06)
            RowLayout {
                id: scoreRow
                anchors.centerIn: parent
                spacing: 5
                Rectangle {
                    implicitWidth: 7
                    implicitHeight: 7
                    radius: 3.5
                    color: root.integrity.scoreColor
                }
                Text {
                    objectName: "integrityScoreText"
                    text: root.integrity.scoreText
                    textFormat: Text.PlainText
                    font.pointSize: LiquidGlassTypography.size(10.5)
                    font.weight: Font.DemiBold
                    color: root.integrity.scoreColor
                }
            }
        }
    }

    Item {
        id: scoreLine
        Layout.fillWidth: true
        visible: !header.scoreBeside && root.integrity.present
        implicitHeight: score.implicitHeight
    }

    GuardCard {
        Layout.fillWidth: true
        visible: root.integrity.present
        Column {
            spacing: 6
            Repeater {
                model: root.integrity.rows
                delegate: ColumnLayout {
                    id: integrityRow
                    required property guardIntegrityRow modelData
                    required property int index
                    width: parent ? parent.width : 0
                    spacing: 6
                    Divider {
                        visible: integrityRow.index > 0
                        Layout.fillWidth: true
                        color: Colors.withAlpha(DashboardPalette.cardStroke, DashboardPalette.cardStroke.a * 0.5)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        SymbolIcon {
                            name: integrityRow.modelData.symbol
                            size: 11
                            color: integrityRow.modelData.color
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                Layout.fillWidth: true
                                text: integrityRow.modelData.title
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(11)
                                font.weight: Font.Medium
                                color: SystemColors.primaryLabel
                                FullTextToolTip {}
                            }
                            Text {
                                objectName: "integrityRowDetail_" + integrityRow.index
                                Layout.fillWidth: true
                                text: integrityRow.modelData.detail
                                elide: Text.ElideRight
                                font.pointSize: LiquidGlassTypography.size(9.5)
                                color: SystemColors.secondaryLabel
                                FullTextToolTip {}
                            }
                        }
                        Rectangle {
                            objectName: "integrityRowPill_" + integrityRow.index
                            visible: integrityRow.modelData.pillText !== ""
                            implicitWidth: pillText.implicitWidth + 12
                            implicitHeight: pillText.implicitHeight + 4
                            radius: height / 2
                            color: Colors.withAlpha(integrityRow.modelData.color, 0.12)
                            Text {
                                id: pillText
                                anchors.centerIn: parent
                                text: integrityRow.modelData.pillText
                                font.pointSize: LiquidGlassTypography.size(9)
                                font.weight: Font.DemiBold
                                color: integrityRow.modelData.color
                            }
                        }
                    }
                }
            }
        }
    }
}
