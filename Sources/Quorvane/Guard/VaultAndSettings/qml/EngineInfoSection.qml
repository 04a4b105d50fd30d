import QtQuick
import QtQuick.Layouts
import Zelvix.DesignSystem
import "GuardTints.js" as GuardTints

// "Silniki Detekcji": the five engines, the entropy row following the slider and the ClamAV
// row showing the daemon socket file found, if any.
GuardSettingsCard {
    id: root
    property QtObject settings

    title: "Silniki Detekcji"
    icon: "cpu.fill"
    rowSpacing: 6

    Repeater {
        model: root.settings.engineRows
        ColumnLayout {
            required property var modelData
            required property int index
            Layout.fillWidth: true
            spacing: 6
            GuardSettingsDivider {
                visible: parent.index > 0
            }
            EngineInfoRow {
                objectName: "engineRow" + parent.index
                row: parent.modelData
                statusColor: GuardTints.named(parent.modelData.statusTint, DashboardPalette.accent, SystemColors)
            }
        }
    }
}
