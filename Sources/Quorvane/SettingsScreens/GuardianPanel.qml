import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The process protection panel. Its texts are fixed (an English title, Polish explanations)
// in every interface language. It shows a fixed sample of the built-in patterns and edits
// the user's own patterns through the view model's add and remove actions.
DashboardPanel {
    id: root
    required property SettingsViewModel viewModel

    Column {
        width: parent.width
        spacing: 10

        SectionHeader {
            objectName: "guardianTitle"
            title: Texts.text.guardianTitle
        }
        ScreenText {
            objectName: "guardianExplanation"
            width: parent.width
            text: Texts.text.guardianExplainer
            points: 10.5
            color: SystemColors.secondaryLabel
        }

        Column {
            width: parent.width
            spacing: 4
            ScreenText {
                objectName: "guardianBuiltInTitle"
                width: parent.width
                text: Texts.text.guardianBuiltIn
                points: 10
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
            Column {
                spacing: 4
                Row {
                    spacing: 5
                    Repeater {
                        model: ["claude", "agy", "python", "node", "docker", "ssh"]
                        PatternTag {
                            required property string modelData
                            pattern: modelData
                        }
                    }
                }
                Row {
                    spacing: 5
                    Repeater {
                        model: ["zsh", "bash", "git", "cargo", "swift"]
                        PatternTag {
                            required property string modelData
                            pattern: modelData
                        }
                    }
                    ScreenText {
                        anchors.verticalCenter: parent.verticalCenter
                        text: Texts.text.guardianMore
                        points: 9.5
                        wrapMode: Text.NoWrap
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

        Column {
            width: parent.width
            spacing: 6
            ScreenText {
                width: parent.width
                text: Texts.text.guardianOwnPatterns
                points: 10
                font.weight: Font.DemiBold
                color: SystemColors.secondaryLabel
            }
            ScreenText {
                objectName: "noUserPatterns"
                visible: Settings.protectedProcessNames.length === 0
                width: parent.width
                text: Texts.text.guardianNoOwnPatterns
                points: 10
                font.italic: true
                color: Tint.faded(SystemColors.secondaryLabel, 0.7)
            }
            Column {
                objectName: "userPatterns"
                visible: Settings.protectedProcessNames.length > 0
                width: parent.width
                spacing: 4
                // A pattern comes in and the others make room with the snappy spring.
                add: Transition {
                    NumberAnimation {
                        property: "opacity"
                        from: 0
                        to: 1
                        duration: LiquidGlass.snappyDuration
                        easing: LiquidGlass.springSnappy
                    }
                }
                move: Transition {
                    NumberAnimation {
                        property: "y"
                        duration: LiquidGlass.snappyDuration
                        easing: LiquidGlass.springSnappy
                    }
                }
                Repeater {
                    model: Settings.protectedProcessNames
                    Item {
                        id: userRow
                        required property string modelData
                        width: parent.width
                        implicitHeight: Math.max(userTag.implicitHeight, removeButton.implicitHeight)
                        PatternTag {
                            id: userTag
                            anchors.left: parent.left
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, parent.width - removeButton.width - 8)
                            pattern: userRow.modelData
                            userPattern: true
                        }
                        PlainButton {
                            id: removeButton
                            objectName: "removePattern_" + userRow.modelData
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            onClicked: root.viewModel.removeProtectedPattern(userRow.modelData)  // qmllint disable unqualified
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
