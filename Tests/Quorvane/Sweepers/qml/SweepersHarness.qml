import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Sweepers"

// The three sweeper cards at the tools list's width, each over the test's own state.
Rectangle {
    id: harness
    required property SystemCachesCleanerScreenModel cacheModel
    required property SpotlightIndexDoctorScreenModel spotlightModel
    required property TimeMachineExclusionScreenModel timeMachineModel
    color: DashboardPalette.backgroundTop
    width: 486
    height: 900
    Column {
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 12
        SystemCachesDeepCleanerView {
            objectName: "cacheCard"
            width: parent.width
            model: harness.cacheModel
        }
        SpotlightIndexDoctorView {
            objectName: "spotlightCard"
            width: parent.width
            model: harness.spotlightModel
        }
        TimeMachineExclusionView {
            objectName: "timeMachineCard"
            width: parent.width
            model: harness.timeMachineModel
        }
    }
}
