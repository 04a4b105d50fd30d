import QtQuick
import Zelvix
import Zelvix.DesignSystem
import QtQuick.Layouts
import "qrc:/zelvix/qml/Actions"

// The action parts side by side, over the test's stand-in for the dashboard state.
Rectangle {
    id: harness
    required property DashboardState fakeViewModel
    property int cleanupRequests: 0
    color: DashboardPalette.backgroundTop
    width: 486
    height: 1400

    ColumnLayout {
        width: parent.width
        spacing: 10
        SmartDiskAlertBanner {
            objectName: "diskBanner"
            Layout.fillWidth: true
            onOpenCleanup: harness.cleanupRequests += 1
        }
        HungAppsBannerView {
            objectName: "hungBanner"
            Layout.fillWidth: true
            viewModel: harness.fakeViewModel
        }
        TopProcessesSection {
            objectName: "topProcesses"
            Layout.fillWidth: true
            viewModel: harness.fakeViewModel
        }
        ActionsSection {
            objectName: "actions"
            Layout.fillWidth: true
            viewModel: harness.fakeViewModel
        }
    }
}
