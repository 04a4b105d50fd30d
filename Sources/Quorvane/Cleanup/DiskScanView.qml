import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The cleanup hub: the title with the refresh button, the group and tab selector with the menu
// of every tool, then the current tab's screen. Its view state (`DiskScanViewState`) lives as
// long as this view. Each time the hub comes on screen it asks the junk scan to run once and the
// space-hog inspector to scan again. Its host hands over the junk scan (`model`) and the
// inspector (`hogInspector`); either may be null.
Item {
    id: root
    property DiskScanModel model: null
    property DiskHogInspector hogInspector: null
    /// The view state, for the tab screens and for tests.
    readonly property alias hub: viewState

    implicitWidth: 510
    implicitHeight: 560

    DiskScanViewState {
        id: viewState
        objectName: "diskScanViewState"
        model: root.model
        hogInspector: root.hogInspector
    }

    // Shown: visible in a window that is itself shown (the window may be hidden and shown
    // again while the hub stays, and a settings screen may cover the main screen).
    readonly property bool onScreen: visible && Window.window !== null && Window.window.visible
    onOnScreenChanged: if (onScreen) viewState.shown()
    Component.onCompleted: if (onScreen) viewState.shown()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        // Header bar.
        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "hubTitle"
                Layout.fillWidth: true
                text: Texts.text.diskScanTitle
                elide: Text.ElideRight
                font.pointSize: LiquidGlassTypography.size(15)
                font.weight: Font.Bold
                color: SystemColors.primaryLabel
            }
            SymbolButton {
                objectName: "refreshButton"
                visible: viewState.showsRefresh
                symbol: "arrow.clockwise"
                symbolSize: 12
                onClicked: viewState.refresh()
            }
        }

        CleanupTabSelector {
            Layout.fillWidth: true
            hub: viewState
        }

        // The current tab's screen (CleanTabScreens.cpp).
        Loader {
            id: screenLoader
            objectName: "tabScreen"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: viewState.screenBottomPadding
            source: viewState.screenSource
            onLoaded: {
                // The hub's own screens take the hub; hosted screens are given nothing.
                if (item.hasOwnProperty("hub"))
                    item.hub = viewState
            }
        }
    }
}
