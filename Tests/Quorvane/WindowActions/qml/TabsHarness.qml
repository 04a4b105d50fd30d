import QtQuick
import Zelvix.DesignSystem
import QtQuick.Layouts
import "qrc:/zelvix/qml/Tools"
import "qrc:/zelvix/qml/Apps"

// The keep-awake control and the apps tab, as the window would place them.
Rectangle {
    color: DashboardPalette.backgroundTop
    width: 510
    height: 900
    ColumnLayout {
        anchors.fill: parent
        KeepAwakeControlView {
            objectName: "keepAwake"
            Layout.fillWidth: true
        }
        AppsTabView {
            objectName: "appsTab"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
