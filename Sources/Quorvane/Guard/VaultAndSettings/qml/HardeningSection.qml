import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "GuardTints.js" as GuardTints

// "Utwardzenie Konfiguracji (macOS Benchmark)": the controller's last hardening audit, its
// score and grade and one line per check, with the button that runs the audit again (its
// arrow turns while an audit runs). Without a report only the header shows.
ColumnLayout {
    id: root
    property QtObject viewModel
    readonly property var report: viewModel ? viewModel.hardeningReport : undefined
    readonly property var header: GuardScreenPresenters.hardeningHeader(report)
    readonly property var items: header.hasReport ? report.items : []
    readonly property bool loading: viewModel ? viewModel.isLoadingHardening : false

    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        spacing: 5
        SymbolIcon {
            name: "shield.lefthalf.filled"
            size: 11
            color: SystemColors.primaryLabel
        }
        Text {
            Layout.fillWidth: true
            text: "Utwardzenie Konfiguracji (macOS Benchmark)"
            wrapMode: Text.Wrap
            font.pointSize: LiquidGlassTypography.size(11)
            font.weight: Font.Bold
            color: SystemColors.primaryLabel
        }
        Rectangle {
            objectName: "hardeningScore"
            visible: root.header.hasReport === true
            implicitWidth: scoreText.implicitWidth + 12
            implicitHeight: scoreText.implicitHeight + 4
            radius: height / 2
            color: DashboardPalette.cardFill
            border.width: 1
            border.color: DashboardPalette.cardStroke
            Text {
                id: scoreText
                objectName: "hardeningScoreText"
                anchors.centerIn: parent
                text: root.header.scoreText || ""
                font.family: "monospace"
                font.pointSize: LiquidGlassTypography.size(10)
                font.weight: Font.Bold
                color: GuardTints.named(root.header.tint, DashboardPalette.accent, SystemColors)
            }
        }
        PlainButton {
            objectName: "hardeningRefresh"
            onClicked: root.viewModel.refreshHardeningPosture()
            SymbolIcon {
                id: refreshIcon
                name: "arrow.clockwise"
                size: 10
                color: DashboardPalette.accent
                RotationAnimator on rotation {
                    running: root.loading
                    from: 0
                    to: 360
                    duration: 1000
                    loops: Animation.Infinite
                    onRunningChanged: if (!running) refreshIcon.rotation = 0
                }
            }
        }
    }

    Rectangle {
        objectName: "hardeningList"
        Layout.fillWidth: true
        visible: root.header.hasReport === true
        implicitHeight: list.implicitHeight + 20
        radius: 10
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: DashboardPalette.cardStroke

        ColumnLayout {
            id: list
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6
            Repeater {
                model: root.items
                ColumnLayout {
                    id: entry
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 6
                    RowLayout {
                        objectName: "hardeningItem"
                        Layout.fillWidth: true
                        spacing: 8
                        SymbolIcon {
                            name: entry.modelData.isPassed ? "checkmark.shield.fill" : "exclamationmark.triangle.fill"
                            size: 11
                            color: entry.modelData.isPassed ? SystemColors.green : SystemColors.orange
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Text {
                                Layout.fillWidth: true
                                text: entry.modelData.title
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pointSize: LiquidGlassTypography.size(10.5)
                                font.weight: Font.DemiBold
                                color: SystemColors.primaryLabel
                            }
                            Text {
                                Layout.fillWidth: true
                                text: entry.modelData.statusDescription
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font.pointSize: LiquidGlassTypography.size(9)
                                color: SystemColors.secondaryLabel
                            }
                        }
                        Text {
                            text: entry.modelData.category
                            textFormat: Text.PlainText
                            font.pointSize: LiquidGlassTypography.size(8.5)
                            color: SystemColors.secondaryLabel
                        }
                    }
                    // Every entry but the one that carries the last item's id.
                    GuardSettingsDivider {
                        visible: entry.modelData.id !== root.items[root.items.length - 1].id
                    }
                }
            }
        }
    }
}
