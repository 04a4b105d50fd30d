import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/qml/Sweepers"

// The privacy cleaner over a scanner the test made.
Rectangle {
    id: harness
    required property PrivacyScanner testScanner
    color: DashboardPalette.backgroundTop
    width: 486
    height: 760
    PrivacyCleanerView {
        objectName: "privacyScreen"
        width: parent.width
        scanner: harness.testScanner
    }
}
