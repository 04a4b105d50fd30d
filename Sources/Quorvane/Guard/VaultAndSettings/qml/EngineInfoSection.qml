import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "GuardTints.js" as GuardTints

// "Silniki Detekcji": the five engines, the entropy row following the slider and the ClamAV
// row showing the daemon socket file found, if any.
GuardSettingsCard {
    id: root
    property GuardSettingsModel settings

    title: "Silniki Detekcji"
    icon: "cpu.fill"
    rowSpacing: 6

    Repeater {
        model: root.settings.engineRows
        Column {
            id: engine
            required property var modelData
            required property int index
            spacing: 6
            GuardSettingsDivider {
                visible: engine.index > 0
            }
            EngineInfoRow {
                objectName: "engineRow" + engine.index
                width: parent.width
                row: engine.modelData
                statusColor: GuardTints.named(engine.modelData.statusTint, DashboardPalette.accent, SystemColors)
            }
        }
    }
}
