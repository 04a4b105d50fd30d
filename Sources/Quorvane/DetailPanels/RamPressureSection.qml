import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The memory page's RAM pressure section: the score pill, the memory of the four process
// groups and the analysis's first advice, in fixed Polish texts. What it shows is decided by
// `ProcessPages.ramPressure`.
Column {
    id: root
    /// The dashboard state's diagnosis; the default value (not `available`) shows nothing.
    property dashboardRamPressure diagnostics
    readonly property ramPressureSectionContent presented: ProcessPages.ramPressure(diagnostics)

    spacing: 8

    RowLayout {
        width: root.width
        spacing: 6
        SymbolIcon { name: "cpu.fill"; size: 12; color: DashboardPalette.accent }
        Text {
            Layout.fillWidth: true
            text: Texts.text.ramPressureTitle
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(13)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
        Rectangle {
            objectName: "scorePill"
            readonly property color tint: root.presented.scoreColor || SystemColors.green
            implicitWidth: scoreText.implicitWidth + 14
            implicitHeight: scoreText.implicitHeight + 4
            radius: height / 2
            color: Qt.rgba(tint.r, tint.g, tint.b, 0.2)
            border.width: 0.5
            border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.4)
            Text {
                id: scoreText
                anchors.centerIn: parent
                text: root.presented.scoreText || ""
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.Bold
                font.family: "monospace"
                color: SystemColors.primaryLabel
            }
        }
    }

    GlassCard {
        width: root.width
        cornerRadius: 12
        Item {
            implicitHeight: categories.implicitHeight + 20
            Column {
                id: categories
                x: 10
                y: 10
                width: parent.width - 20
                spacing: 6
                // Counted, not listed: a new sample updates the entries on screen instead of
                // building them again.
                Repeater {
                    model: root.presented.rows.length
                    delegate: Column {
                        id: category
                        required property int index
                        readonly property ramPressureRow modelData: root.presented.rows[index] ?? root.presented.rows[0] // qmllint disable unqualified
                        width: parent.width
                        spacing: 6
                        RowLayout {
                            width: parent.width
                            spacing: 8
                            SymbolIcon {
                                Layout.preferredWidth: 14
                                name: category.modelData.symbol
                                size: 11
                                color: category.modelData.color
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 1
                                // The spacer lets the row reach the figure, so every figure ends at
                                // one edge.
                                RowLayout {
                                    Layout.fillWidth: true
                                    spacing: 4
                                    Text {
                                        objectName: "ramCategoryName"
                                        Layout.fillWidth: true
                                        // Rounded up: layouts give whole pixels, and a name a fraction
                                        // of a pixel short of its width elides.
                                        Layout.maximumWidth: Math.ceil(implicitWidth)
                                        text: category.modelData.name
                                        elide: Text.ElideRight
                                        font.pointSize: LiquidGlassTypography.size(11.5)
                                        font.weight: Font.Medium
                                        color: SystemColors.primaryLabel
                                    }
                                    Rectangle {
                                        objectName: "protectedBadge"
                                        visible: category.modelData.showsProtectedBadge
                                        implicitWidth: badgeText.implicitWidth + 8
                                        implicitHeight: badgeText.implicitHeight + 2
                                        radius: height / 2
                                        color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.15)
                                        Text {
                                            id: badgeText
                                            anchors.centerIn: parent
                                            text: Texts.text.ramPressureProtectedBadge
                                            font.pointSize: LiquidGlassTypography.size(8.5)
                                            font.weight: Font.Bold
                                            color: DashboardPalette.accent
                                        }
                                    }
                                    Item { Layout.fillWidth: true }
                                }
                                Text {
                                    text: category.modelData.countText
                                    font.pointSize: LiquidGlassTypography.size(9.5)
                                    color: SystemColors.secondaryLabel
                                }
                            }
                            Text {
                                objectName: "ramCategoryBytes"
                                text: category.modelData.bytesText
                                font.pointSize: LiquidGlassTypography.size(11.5)
                                font.weight: Font.DemiBold
                                font.family: "monospace"
                                color: SystemColors.primaryLabel
                            }
                        }
                        Divider {
                            visible: category.modelData.hasDivider
                            width: parent.width
                            height: 1
                            color: Qt.rgba(1, 1, 1, 0.04)
                        }
                    }
                }
            }
        }
    }

    RowLayout {
        objectName: "ramAdvice"
        visible: root.presented.advice !== ""
        x: 4
        width: root.width - 8
        spacing: 6
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            Layout.topMargin: 1
            name: "info.circle.fill"
            size: 11
            color: DashboardPalette.accent
        }
        Text {
            Layout.fillWidth: true
            text: root.presented.advice
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pointSize: LiquidGlassTypography.size(10.5)
            color: SystemColors.secondaryLabel
        }
    }
}
