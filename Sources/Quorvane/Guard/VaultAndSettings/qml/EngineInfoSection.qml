import QtQuick
import Zelvix
import Zelvix.DesignSystem

// "Silniki Detekcji": the five engines, the entropy row following the slider and the ClamAV
// row showing the daemon socket file found, if any.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings

    title: Texts.text.guardSettingsEnginesTitle
    icon: "cpu.fill"
    rowSpacing: 6

    Repeater {
        model: root.settings.engineRows
        Column {
            id: engine
            required property string title
            required property string value
            required property string status
            required property color statusColor
            required property int index
            spacing: 6
            GuardSettingsDivider {
                visible: engine.index > 0
            }
            EngineInfoRow {
                objectName: "engineRow" + engine.index
                width: parent.width
                title: engine.title
                value: engine.value
                status: engine.status
                statusColor: engine.statusColor
            }
        }
    }
}
