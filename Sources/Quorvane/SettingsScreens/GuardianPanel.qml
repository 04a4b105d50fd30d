import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The process protection panel. Its texts are fixed (an English title, Polish explanations)
// in every interface language. It shows a fixed sample of the built-in patterns and edits
// the user's own patterns through the view model's add and remove actions.
DashboardPanel {
    id: root
    required property var viewModel

    ColumnLayout {
        width: parent.width
        spacing: 10

        SectionHeader {
            objectName: "guardianTitle"
            title: "🛡️ Smart Process Guardian"
        }
        ScreenText {
            objectName: "guardianExplanation"
            Layout.fillWidth: true
            text: "Free RAM nigdy nie wyśle SIGHUP do procesów AI, narzędzi deweloperskich i terminali. Poniżej możesz dodać własne wzorce nazw."
            points: 10.5
            color: SystemColors.secondaryLabel
        }

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            ScreenText {
                objectName: "guardianBuiltInTitle"
                text: "Wbudowana ochrona (niemodyfikowalna):"
                points: 10
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
            ColumnLayout {
                spacing: 4
                Row {
                    spacing: 5
                    Repeater {
                        model: ["claude", "agy", "python", "node", "docker", "ssh"]
                        PatternTag { pattern: modelData }
                    }
                }
                Row {
                    spacing: 5
                    Repeater {
                        model: ["zsh", "bash", "git", "cargo", "swift"]
                        PatternTag { pattern: modelData }
                    }
                    ScreenText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "+ więcej…"
                        points: 9.5
                        color: SystemColors.secondaryLabel
                        leftPadding: 6
                        rightPadding: 6
                        topPadding: 2.5
                        bottomPadding: 2.5
                    }
                }
            }
        }

        SectionDivider {}

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6
            ScreenText {
                text: "Twoje własne wzorce:"
                points: 10
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
            ScreenText {
                objectName: "noUserPatterns"
                visible: Settings.protectedProcessNames.length === 0
                Layout.fillWidth: true
                text: "Brak niestandardowych wzorców. Wbudowane są zawsze aktywne."
                points: 10
                font.italic: true
                color: Tint.faded(SystemColors.secondaryLabel, 0.7)
            }
            ColumnLayout {
                objectName: "userPatterns"
                visible: Settings.protectedProcessNames.length > 0
                Layout.fillWidth: true
                spacing: 4
                Repeater {
                    model: Settings.protectedProcessNames
                    RowLayout {
                        id: userRow
                        required property string modelData
                        Layout.fillWidth: true
                        spacing: 8
                        PatternTag {
                            pattern: userRow.modelData
                            userPattern: true
                        }
                        Item { Layout.fillWidth: true }
                        PlainButton {
                            objectName: "removePattern_" + userRow.modelData
                            onClicked: root.viewModel.removeProtectedPattern(userRow.modelData)
                            SymbolIcon {
                                name: "xmark.circle.fill"
                                size: 13
                                color: Tint.faded(SystemColors.secondaryLabel, 0.6)
                            }
                        }
                    }
                }
            }
            GuardianAddPatternField {
                objectName: "patternField"
                onAdd: text => root.viewModel.addProtectedPattern(text)
            }
        }
    }
}
