import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// Three big figures side by side, sharing the width: free memory, free disk space and
// processor load, labelled in Polish or English by the interface language. The row fades in
// and rises 10 pt when the window has appeared.
RowLayout {
    id: root
    /// The dashboard state's records; one not `available` shows its placeholder.
    property dashboardMemory memory
    property dashboardDisk disk
    property dashboardCPU cpu
    property bool appeared: false

    readonly property heroFigures figures: DashboardPresenters.heroFigures(memory, disk, cpu, Texts.language)
    property real rise: appeared ? 0 : 10

    spacing: 8
    opacity: appeared ? 1 : 0
    transform: Translate { y: root.rise }
    Behavior on opacity {
        NumberAnimation { duration: LiquidGlass.bouncyDuration; easing: LiquidGlass.springBouncy }
    }
    Behavior on rise {
        NumberAnimation { duration: LiquidGlass.bouncyDuration; easing: LiquidGlass.springBouncy }
    }

    component Figure: StatHero {
        property heroFigure figure
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignVCenter
        value: figure.value
        label: figure.label
        icon: figure.icon
        progress: figure.progress
        subtitle: figure.subtitle
        accent: figure.accent
        // Each sample shows at once: a glide per sample draws frames all the time.
        glidesToChanges: false
    }

    Figure { objectName: "memoryHero"; figure: root.figures.memory }
    Figure { objectName: "diskHero"; figure: root.figures.disk }
    Figure { objectName: "cpuHero"; figure: root.figures.cpu }
}
