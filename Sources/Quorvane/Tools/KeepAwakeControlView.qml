import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The keep-awake control of the tools tab: title, explanation, the state while active and the
// four presets (then "Off" while active). The last pressed preset lives only as long as this
// control does.
ColumnLayout {
    id: root
    spacing: 10

    KeepAwakeControlState { id: control }

    RowLayout {
        spacing: 7
        SymbolIcon {
            objectName: "keepAwakeSymbol"
            name: control.isActive ? "cup.and.saucer.fill" : "moon.zzz"
            color: control.isActive ? SystemColors.orange : SystemColors.secondaryLabel
            size: 13
        }
        Text {
            text: Texts.text.keepAwakeTitle
            font.pointSize: LiquidGlassTypography.size(12.5)
            font.weight: Font.DemiBold
            color: SystemColors.primaryLabel
        }
    }
    Text {
        Layout.fillWidth: true
        text: Texts.text.keepAwakeExplainer
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(10.5)
        color: SystemColors.secondaryLabel
    }
    Text {
        objectName: "keepAwakeStatus"
        visible: control.isActive
        Layout.fillWidth: true
        text: control.expiryTimeText === "" ? Texts.text.keepAwakeActiveIndefinite
                                            : Texts.format(Texts.text.keepAwakeActiveUntil, [control.expiryTimeText])
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.Medium
        color: SystemColors.orange
    }
    Flow {
        Layout.fillWidth: true
        spacing: 6

        Repeater {
            model: ToolsPresenter.keepAwakePresetKeys()
            delegate: Item {
                id: preset
                required property string modelData
                required property int index
                readonly property bool selected: control.highlightedPreset === index  // qmllint disable unqualified
                objectName: "keepAwakePreset" + index
                implicitWidth: presetText.implicitWidth + 18
                implicitHeight: presetText.implicitHeight + 10
                width: implicitWidth
                height: implicitHeight

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: preset.selected ? Qt.rgba(1, 1, 1, 0.96) : Qt.rgba(1, 1, 1, 0.06)
                }
                Text {
                    id: presetText
                    anchors.centerIn: parent
                    text: Texts.text[preset.modelData]
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.DemiBold
                    color: preset.selected ? Qt.rgba(0, 0, 0, 0.85) : SystemColors.secondaryLabel
                }
                MouseArea {
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: control.choosePreset(preset.index)  // qmllint disable unqualified
                }
            }
        }
        Item {
            objectName: "keepAwakeOff"
            visible: control.isActive
            implicitWidth: offText.implicitWidth + 18
            implicitHeight: offText.implicitHeight + 10
            width: implicitWidth
            height: implicitHeight
            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: "transparent"
                border.width: 1
                border.color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.4)
            }
            Text {
                id: offText
                anchors.centerIn: parent
                text: Texts.text.keepAwakeOff
                font.pointSize: LiquidGlassTypography.size(11)
                font.weight: Font.DemiBold
                color: Qt.rgba(SystemColors.red.r, SystemColors.red.g, SystemColors.red.b, 0.85)
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: control.turnOff()
            }
        }
    }
}
