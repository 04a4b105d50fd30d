import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// "Utwardzenie Konfiguracji (Benchmark)": the controller's last hardening audit, its
// score and grade and one line per check, with the button that runs the audit again (its
// arrow turns while an audit runs). Without a report only the header shows.
Column {
    id: root
    property GuardController viewModel
    readonly property guardHardeningReport report: viewModel ? viewModel.settings.hardeningReport : noReport
    /// What shows without a controller: no audit yet.
    property guardHardeningReport noReport
    readonly property guardHardeningHeader header: GuardScreenPresenters.hardeningHeader(report)
    readonly property list<guardHardeningRow> items: GuardScreenPresenters.hardeningRows(report) // qmllint disable type
    readonly property bool loading: viewModel ? viewModel.settings.isLoadingHardening : false

    spacing: 8

    Item {
        width: root.width
        implicitHeight: Math.max(heading.implicitHeight, score.height, refresh.height)
        GuardSymbolTitle {
            id: heading
            width: parent.width - (score.visible ? score.width + 8 : 0) - refresh.width - 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "shield.lefthalf.filled"
            title: Texts.text.guardSettingsHardeningTitle
            points: 11
            symbolSize: 11
            symbolColor: SystemColors.primaryLabel
        }
        Rectangle {
            id: score
            objectName: "hardeningScore"
            anchors.right: refresh.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: root.header.hasReport === true
            width: scoreText.implicitWidth + 12
            height: scoreText.implicitHeight + 4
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
                color: root.header.color
            }
        }
        PlainButton {
            id: refresh
            objectName: "hardeningRefresh"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            onClicked: root.viewModel.settings.refreshHardeningPosture()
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
        width: root.width
        visible: root.header.hasReport === true
        height: list.implicitHeight + 20
        radius: 10
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: DashboardPalette.cardStroke

        Column {
            id: list
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 6
            Repeater {
                model: root.items
                Column {
                    id: entry
                    required property guardHardeningRow modelData
                    width: parent.width
                    spacing: 6
                    Item {
                        objectName: "hardeningItem"
                        width: parent.width
                        implicitHeight: Math.max(check.implicitHeight, mark.height)
                        SymbolIcon {
                            id: mark
                            objectName: "hardeningMark"
                            anchors.verticalCenter: parent.verticalCenter
                            name: entry.modelData.symbol
                            size: 11
                            color: entry.modelData.color
                        }
                        GuardTextPair {
                            id: check
                            objectName: "hardeningCheck"
                            x: mark.width + 8
                            width: parent.width - x - category.width - 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 1
                            title: entry.modelData.title
                            titlePoints: 10.5
                            subtitle: entry.modelData.status
                            subtitleFormat: Text.PlainText
                        }
                        Text {
                            id: category
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            text: entry.modelData.category
                            textFormat: Text.PlainText
                            font.pointSize: LiquidGlassTypography.size(8.5)
                            color: SystemColors.secondaryLabel
                        }
                    }
                    // Every entry but the last.
                    GuardSettingsDivider {
                        visible: entry.modelData.showsDivider
                    }
                }
            }
        }
    }
}
